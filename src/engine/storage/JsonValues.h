#pragma once
// Small rules for putting game values into JSON: floats as written, and only text that nlohmann
// can write (valid UTF-8), checked before it is taken in so no later write fails on it.

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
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

// How deep a JSON document from outside may nest. The game's own files need a handful of levels;
// a document nested ten thousand deep would take the stack with it when it is written or copied.
constexpr int kMaxJsonDepth = 16;

// A parser callback that drops every array or object nested deeper than kMaxJsonDepth (without
// building it) and says so in `tooDeep`: what lies above it is read as usual.
//   json::parse(text, JsonDepthLimit(tooDeep), false)
inline nlohmann::json::parser_callback_t JsonDepthLimit(bool& tooDeep) {
    tooDeep = false;
    return [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
}

// The message for a document that JsonDepthLimit cut.
inline std::string JsonTooDeep() {
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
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
