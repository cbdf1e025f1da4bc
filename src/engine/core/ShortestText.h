#pragma once
// The shortest text that reads back as the same number: 12 -> "12", 41.8f -> "41.8". The log's
// and the tools' default number text.

#include <charconv>
#include <string>

namespace engine {

template <class T>
std::string ShortestText(T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace engine
