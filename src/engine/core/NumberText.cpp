#include "engine/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// The stand-in leans on the C library's exact conversions: printf's %e and %f print the exact
// decimal value correctly rounded, and strtod/strtof read decimal text correctly rounded. The
// shortest digits are found by trying each length in turn, as the definition reads.
namespace engine::number_text {
namespace {

template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

struct Digits {
    char text[24];  // significant digits, no trailing zeros
    int count;
    int exponent;  // of the first digit
};

// digits * 10^(exponent - count + 1) as text that strtod reads.
template <class T>
T ValueOf(uint64_t digits, int exponent, int count) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(digits),
                  exponent - count + 1);
    return ReadBack<T>(text);
}

// The shortest digits that read back as value (positive, finite, non-zero); of two such, the one
// nearer the value. The nearest decimal of each length is printf's; the only other one that can
// read back is its neighbour on the value's other side.
template <class T>
Digits ShortestDigits(T value) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    Digits best{};
    for (int count = 1; count <= kMaxDigits; ++count) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        uint64_t digits = 0;
        const char* p = text;
        for (; *p != 'e'; ++p) {
            if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        }
        int exponent = std::atoi(p + 1);
        const T nearest = ReadBack<T>(text);
        bool found = nearest == value;
        if (!found) {
            uint64_t other = nearest > value ? digits - 1 : digits + 1;
            uint64_t limit = 1;
            for (int i = 0; i < count; ++i) limit *= 10;
            int otherExponent = exponent;
            if (other == limit) {  // 9.99e0 up to 1.00e1
                other = limit / 10;
                ++otherExponent;
            } else if (other < limit / 10) {  // 1.00e1 down to 9.99e0
                other = other * 10 + 9;
                --otherExponent;
            }
            if (ValueOf<T>(other, otherExponent, count) == value) {
                digits = other;
                exponent = otherExponent;
                found = true;
            }
        }
        if (found || count == kMaxDigits) {
            std::snprintf(best.text, sizeof best.text, "%llu",
                          static_cast<unsigned long long>(digits));
            best.count = static_cast<int>(std::strlen(best.text));
            while (best.count > 1 && best.text[best.count - 1] == '0') --best.count;
            best.text[best.count] = '\0';
            best.exponent = exponent;
            return best;
        }
    }
    return best;
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    // As to_chars: the characters only, no terminating zero.
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc()};
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    std::string text;
    if (std::signbit(value)) text += '-';
    if (std::isnan(value)) return Put(first, last, text + "nan");
    if (std::isinf(value)) return Put(first, last, text + "inf");
    if (value == 0) return Put(first, last, text + "0");
    const Digits d = ShortestDigits(std::fabs(value));

    std::string scientific(1, d.text[0]);
    if (d.count > 1) {
        scientific += '.';
        scientific.append(d.text + 1, d.text + d.count);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    scientific += exponent;

    std::string fixed;
    if (d.exponent >= d.count - 1) {
        // A whole number: its exact digits, which may be more than the shortest ones
        // (2^60 is 1152921504606846976, not 1152921504606847000).
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else if (d.exponent >= 0) {
        fixed.assign(d.text, d.text + d.exponent + 1);
        fixed += '.';
        fixed.append(d.text + d.exponent + 1, d.text + d.count);
    } else {
        fixed = "0.";
        fixed.append(static_cast<size_t>(-d.exponent - 1), '0');
        fixed.append(d.text, d.text + d.count);
    }
    // The shorter form; fixed when they tie.
    return Put(first, last, text + (fixed.size() <= scientific.size() ? fixed : scientific));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Case-insensitive: does [p, last) start with word?
bool StartsWith(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || (*p | 0x20) != *word) return false;
    }
    return true;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (StartsWith(p, last, "inf")) {
        p += StartsWith(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {p, std::errc()};
    }
    if (StartsWith(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = std::copysign(std::numeric_limits<T>::quiet_NaN(), negative ? T(-1) : T(1));
        return {p, std::errc()};
    }
    // digits [. digits] [e [sign] digits], at least one digit in the mantissa.
    const char* mantissa = p;
    bool nonZero = false;
    int digitCount = 0;
    for (; p != last && IsDigit(*p); ++p, ++digitCount) nonZero |= *p != '0';
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && IsDigit(*p); ++p, ++digitCount) nonZero |= *p != '0';
    }
    if (digitCount == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    std::string text(negative ? "-" : "");
    text.append(mantissa, p);
    const T read = ReadBack<T>(text.c_str());
    // Too large for the type, or so small it is lost: out of range, the value left as it was.
    if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc()};
}

}  // namespace

std::to_chars_result ShortestToChars(char* first, char* last, float value) {
    return Shortest(first, last, value);
}

std::to_chars_result ShortestToChars(char* first, char* last, double value) {
    return Shortest(first, last, value);
}

std::from_chars_result ParseChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::from_chars_result ParseChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

}  // namespace engine::number_text
