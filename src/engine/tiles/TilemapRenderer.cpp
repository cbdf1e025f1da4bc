#include "engine/tiles/TilemapRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/Tilemap.h"

namespace engine {
namespace {

void AddRoundedRect(DrawList& list, const DrawItem& base, Vector2 centre, Vector2 size,
                    float radius, Color color) {
    DrawItem& item = list.Add();
    item = base;
    item.type = DrawItem::Type::Shape;
    item.space = DrawSpace::World;
    item.shape = ShapeKind::RoundedRect;
    item.placement = Placement{centre, {1, 0}, {0, 1}};
    item.size = size;
    item.cornerRadius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    item.color = color;
}

}  // namespace

void TilemapRenderer::Draw(DrawList& list, const DrawItem& base) const {
    const Tilemap* map = gameObject()->GetComponent<Tilemap>();
    if (map == nullptr || map->color.a <= 0) return;
    const Color tint = map->color;
    const Vector3 cellSize = map->CellSize();
    const Vector2 cell(cellSize.x, cellSize.y);
    const float unit = std::min(cell.x, cell.y);
    const auto& cells = map->PaintedCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Tile& tile = *map->TileAt(i);
        const Vector2 centre = map->CellToWorld(cells[i]).XY() + cell * 0.5f;
        const float inset = tile.inset * unit;
        const float rim = tile.rimWidth * unit;
        const Vector2 outer = cell - Vector2(2 * inset, 2 * inset);
        AddRoundedRect(list, base, centre, outer, tile.cornerRadius * unit, tile.rim * tint);
        // The fill sits high in the rim: a thicker lip below reads as the tile's side.
        const Vector2 inner = outer - Vector2(2 * rim, 2.5f * rim);
        const Vector2 innerCentre = centre + Vector2(0, 0.25f * rim);
        AddRoundedRect(list, base, innerCentre, inner, (tile.cornerRadius - tile.rimWidth) * unit,
                       tile.fill * tint);
        const Vector2 light(inner.x * 0.72f, rim * 0.7f);
        const Vector2 lightCentre = innerCentre + Vector2(0, inner.y * 0.5f - rim * 0.75f);
        AddRoundedRect(list, base, lightCentre, light, light.y * 0.5f, tile.highlight * tint);
    }
}

}  // namespace engine
