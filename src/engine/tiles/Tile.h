#pragma once
// A ground tile asset: the look of one rounded ground cell, a fill inside a darker rim with a
// light edge along its top. Sizes are shares of the cell, so a tile fits any grid.

#include <string>

#include "engine/core/Color.h"

namespace engine {

// A pattern drawn over the fill in the mark colour, so grounds differ by more than their hue.
enum class TileMark { None, Strata, Rivets, Pebbles, Cracks };

struct Tile {
    std::string name;
    TileMark mark = TileMark::None;
    Color markColor;
    Color fill;
    Color rim;
    Color highlight;
    float cornerRadius = 0.2f;
    float rimWidth = 0.09f;
    // The gap left around the tile on each side, so neighbouring cells read as separate.
    float inset = 0.03f;
};

}  // namespace engine
