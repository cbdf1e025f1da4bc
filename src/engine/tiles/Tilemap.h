#pragma once
// A map of tiles on its parent Grid's cells, keyed by three integers, with a tint that
// multiplies every tile's colour (alpha 0 hides the map). Painting only counts as a change when
// a cell's tile really changes, so watchers of the map rebuild only then.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"

namespace engine {

class Grid;
struct Tile;

class Tilemap : public Component {
public:
    ENGINE_CLONEABLE(Tilemap)

    // Multiplies red, green, blue and alpha of every tile.
    Color color = Color::White();

    // A null tile clears the cell.
    void SetTile(Vector3Int cell, const Tile* tile);
    const Tile* GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return GetTile(cell) != nullptr; }
    void ClearTile(Vector3Int cell) { SetTile(cell, nullptr); }
    void ClearAllTiles();

    // The painted cells, bottom row first and left to right within a row (then by z), whatever
    // order they were painted in; TileAt(i) is the tile of PaintedCells()[i].
    const std::vector<Vector3Int>& PaintedCells() const { return cells_; }
    const Tile* TileAt(std::size_t index) const { return tiles_[index]; }
    int TileCount() const { return static_cast<int>(cells_.size()); }
    // Grows by one with every change of the painted cells or their tiles.
    uint64_t ChangeCount() const { return changes_; }

    // The Grid on this object or above it; without one, cells are the default size, from this
    // object's position.
    const Grid* LayoutGrid() const;
    Vector3 CellSize() const;
    // The corner of cell (0, 0, 0).
    Vector3 Origin() const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;

private:
    std::vector<Vector3Int> cells_;
    std::vector<const Tile*> tiles_;
    uint64_t changes_ = 0;
};

}  // namespace engine
