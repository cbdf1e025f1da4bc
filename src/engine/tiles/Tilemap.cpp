/*
 * Stores a sparse map as two parallel vectors, cells_ sorted by RowOrder and tiles_ holding the
 * tile at the same index. Lookups and edits find their place by binary search, so both vectors
 * must change together and stay in order. Layout comes from the nearest Grid, looked up on each
 * call, with matching fallbacks for size and origin.
 */
#include "engine/tiles/Tilemap.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tiles/Grid.h"

namespace engine {
namespace {

// Rows from the bottom, then columns from the left, then depth.
bool RowOrder(const Vector3Int& a, const Vector3Int& b) {
    if (a.y != b.y) return a.y < b.y;
    if (a.x != b.x) return a.x < b.x;
    return a.z < b.z;
}

}  // namespace

void Tilemap::SetTile(Vector3Int cell, const Tile* tile) {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), cell, RowOrder);
    // Taken before any edit, since inserting or erasing in cells_ invalidates the iterator while
    // tiles_ still needs the position.
    const auto index = static_cast<std::size_t>(it - cells_.begin());
    const bool present = it != cells_.end() && *it == cell;
    if (tile == nullptr) {
        if (!present) return;
        cells_.erase(it);
        tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (present) {
        // Repainting the same tile returns before the counter, so watchers do not rebuild.
        if (tiles_[index] == tile) return;
        tiles_[index] = tile;
    } else {
        cells_.insert(it, cell);
        tiles_.insert(tiles_.begin() + static_cast<std::ptrdiff_t>(index), tile);
    }
    ++changes_;
}

const Tile* Tilemap::GetTile(Vector3Int cell) const {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), cell, RowOrder);
    // lower_bound gives the first cell not ordered before this one, which may be a different cell.
    if (it == cells_.end() || *it != cell) return nullptr;
    return tiles_[static_cast<std::size_t>(it - cells_.begin())];
}

void Tilemap::ClearAllTiles() {
    if (cells_.empty()) return;
    cells_.clear();
    tiles_.clear();
    // Clearing counts as one change, however many cells were painted.
    ++changes_;
}

const Grid* Tilemap::LayoutGrid() const {
    return gameObject() ? gameObject()->GetComponentInParent<Grid>() : nullptr;
}

Vector3 Tilemap::CellSize() const {
    if (const Grid* grid = LayoutGrid()) return grid->cellSize;
    return {Grid::kDefaultCellSize, Grid::kDefaultCellSize, 0};
}

Vector3 Tilemap::Origin() const {
    if (const Grid* grid = LayoutGrid()) return grid->Origin();
    return transform() ? transform()->Position() : Vector3();
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    return Grid::CellToWorld(Origin(), CellSize(), cell);
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    return Grid::WorldToCell(Origin(), CellSize(), world);
}

}  // namespace engine
