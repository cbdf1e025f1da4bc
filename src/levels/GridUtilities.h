#pragma once
// Paints and erases lists of cells on the play map (Main) or the temporary map of the play
// field's painter.

#include <vector>

#include "engine/core/Vector3Int.h"
#include "game/Data.h"

class GridUtilities {
public:
    GridUtilities() = delete;

    // Sets the colour's tile at each cell + offset, in list order; other cells are untouched.
    static void Paint(const std::vector<engine::Vector3Int>& cellsPos, engine::Vector3Int offset,
                      Data::TileMapColor tileMapColor, bool Main);
    static void Remove(const std::vector<engine::Vector3Int>& cellsPos, engine::Vector3Int offset,
                       bool Main);
    // Clears the first tile map found in the scene.
    static void ClearTileMap();
};
