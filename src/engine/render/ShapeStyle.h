#pragma once
// One named look of a shape (the game's "materials"): a tint over the shape's colour, a shade
// from top to bottom, a soft gloss, a border and a glow. Sizes are shares of the shape's smaller
// side, so a look reads the same on a bullet and on a panel.

#include <string_view>

#include "engine/core/Color.h"

namespace engine {

struct ShapeStyle {
    std::string_view name;
    Color tint = Color::White();  // multiplies the shape's colour
    float shade = 0;              // 0..1: the top lightens and the bottom darkens by this much
    float gloss = 0;              // opacity of the white highlight over the upper half
    float outline = 0;            // border width
    Color outlineColor{0, 0, 0, 0};
    bool outlineFromBody = true;  // the border is the body's colour darkened
    float glow = 0;               // halo width beyond the edge
    float glowAlpha = 0.5f;
    Color glowColor{0, 0, 0, 0};
    bool glowFromBody = true;  // the halo takes the body's colour

    bool Plain() const {
        return shade == 0 && gloss == 0 && outline == 0 && glow == 0 && tint == Color::White();
    }
};

}  // namespace engine
