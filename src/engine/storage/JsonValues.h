#pragma once
// Small rules for putting game values into JSON: floats as written, and only text that nlohmann
// can write (valid UTF-8), checked before it is taken in so no later write fails on it.

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/NumberText.h"

namespace engine {

// 41.8f becomes 41.8, not 41.79999923706055, and still reads back as exactly the same float.
inline double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    auto written = engine::ToChars(text, text + sizeof text, value);
    double widened = 0;
    auto read = engine::FromChars(text, written.ptr, widened);
    // Reading the text as a double and narrowing could, in rare cases, round twice; then the exact
    // widening is the safe answer.
    if (read.ec != std::errc() || static_cast<float>(widened) != value) {
        return static_cast<double>(value);
    }
    return widened;
}

inline bool IsJsonText(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace engine
