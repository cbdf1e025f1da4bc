#pragma once
// A rectangle of widget pixels: a corner and a size. In a widget's own frame the corner is the
// lower-left one (y up); in canvas pixels it is the top-left one (y down).

#include "engine/core/Vector2.h"

namespace engine {

struct WidgetRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // Edges included, so a point on the border between two buttons reaches the upper one.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const WidgetRect&) const = default;
};

}  // namespace engine
