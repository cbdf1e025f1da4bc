#pragma once
// Numbers to text and back, the one way the game does it: the standard library's to_chars and
// from_chars where it has them for floating point, and an exact stand-in giving the same text
// where it does not (the browser build's libc++). The default float text is the shortest one that
// reads back as the same number: 12 -> "12", 41.8f -> "41.8".

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

namespace number_text {

// The stand-in, built everywhere so that a test can hold it against the library's own.
std::to_chars_result ShortestToChars(char* first, char* last, float value);
std::to_chars_result ShortestToChars(char* first, char* last, double value);
std::from_chars_result ParseChars(const char* first, const char* last, float& value);
std::from_chars_result ParseChars(const char* first, const char* last, double& value);

#if defined(__cpp_lib_to_chars)
inline constexpr bool kLibraryHasFloatingPoint = true;
#else
inline constexpr bool kLibraryHasFloatingPoint = false;
#endif

}  // namespace number_text

// std::to_chars(first, last, value) for any integer, float or double.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
#if defined(__cpp_lib_to_chars)
        return std::to_chars(first, last, value);
#else
        return number_text::ShortestToChars(first, last, value);
#endif
    } else {
        return std::to_chars(first, last, value);
    }
}

// std::from_chars(first, last, value) for any integer, float or double (general format).
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
#if defined(__cpp_lib_to_chars)
        return std::from_chars(first, last, value);
#else
        return number_text::ParseChars(first, last, value);
#endif
    } else {
        return std::from_chars(first, last, value);
    }
}

template <class T>
std::string ShortestText(T value) {
    char buffer[32];
    const auto result = ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Appends the shortest text of value to out.
template <class T>
void AppendNumberText(std::string& out, T value) {
    char buffer[32];
    const auto result = ToChars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The whole text as a number, nothing left over.
template <class T>
bool ParseWholeText(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = FromChars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace engine
