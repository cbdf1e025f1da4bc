#pragma once
// The play field's square cell grid: converts cells to world points (a cell's lower-left corner)
// and back, relative to the grid object's position. The tile maps under it use its cells.

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"

namespace engine {

class Grid : public Component {
public:
    ENGINE_CLONEABLE(Grid)

    // The game's framing constants (0.64, 1.28) assume cells of this size.
    static constexpr float kDefaultCellSize = 1.28f;

    // A z size of 0 keeps every cell at the grid's own depth.
    Vector3 cellSize{kDefaultCellSize, kDefaultCellSize, 0};

    // The world position of the grid object, which is the corner of cell (0, 0, 0).
    Vector3 Origin() const;
    // The cell's lower-left corner.
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    // The cell that contains the point (floored on each axis). A corner that CellToWorld gave
    // maps back to its own cell despite float rounding.
    Vector3Int WorldToCell(Vector3 world) const;

    // The same conversions for any origin and cell size.
    static Vector3 CellToWorld(Vector3 origin, Vector3 cellSize, Vector3Int cell);
    static Vector3Int WorldToCell(Vector3 origin, Vector3 cellSize, Vector3 world);
};

}  // namespace engine
