#include "engine/tiles/Grid.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// In cells: a point this close below a cell's lower or left edge belongs to that cell. Corners
// computed in float land up to about 1e-7 of a cell away per unit of the cell index.
constexpr double kEdgeTolerance = 1e-5;

float Corner(float origin, int cell, float size) {
    return static_cast<float>(static_cast<double>(origin) +
                              static_cast<double>(cell) * static_cast<double>(size));
}

int Floor(float value, float origin, float size) {
    if (size == 0 || !std::isfinite(size) || !std::isfinite(value)) return 0;
    const double cells =
        (static_cast<double>(value) - static_cast<double>(origin)) / static_cast<double>(size);
    return static_cast<int>(std::floor(cells + kEdgeTolerance));
}

}  // namespace

Vector3 Grid::Origin() const {
    return transform() ? transform()->Position() : Vector3();
}

Vector3 Grid::CellToWorld(Vector3 origin, Vector3 size, Vector3Int cell) {
    return {Corner(origin.x, cell.x, size.x), Corner(origin.y, cell.y, size.y),
            Corner(origin.z, cell.z, size.z)};
}

Vector3Int Grid::WorldToCell(Vector3 origin, Vector3 size, Vector3 world) {
    return {Floor(world.x, origin.x, size.x), Floor(world.y, origin.y, size.y),
            Floor(world.z, origin.z, size.z)};
}

Vector3 Grid::CellToWorld(Vector3Int cell) const {
    return CellToWorld(Origin(), cellSize, cell);
}

Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const {
    return CellToWorld(cell) + Vector3(cellSize.x * 0.5f, cellSize.y * 0.5f, cellSize.z * 0.5f);
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
    return WorldToCell(Origin(), cellSize, world);
}

}  // namespace engine
