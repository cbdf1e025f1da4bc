#pragma once
// The game's procedural icons (coins, gems, hearts, the lock, stars, the five power-ups, the
// boss's faces and the pointing hand), each a stack of flat coloured contours in a unit box
// centred on 0, y up. Built and triangulated once, on first use.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"

namespace engine {

struct IconLayer {
    std::vector<Vector2> points;
    std::vector<uint32_t> triangles;  // empty when the contour is convex
    Color color;                      // multiplied by the shape's colour
    bool silhouette = false;          // part of the outer shape: takes a style's border
};

struct Icon {
    std::vector<IconLayer> layers;
};

class IconShapes {
public:
    // The icon of that kind; None (and any unknown value) is an icon without layers.
    static const Icon& Get(IconKind kind);
};

}  // namespace engine
