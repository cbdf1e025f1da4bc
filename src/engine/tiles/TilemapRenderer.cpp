/*
 * Turns each painted cell into rounded rectangles in the draw list, added back to front: rim,
 * fill, top light, then the mark. Draw works out the sizes from the cell size and the tile's
 * shares, and AddMark places its shapes relative to the finished fill. All of them go through
 * AddRoundedRect, which starts from the caller's base item, so settings not overridden there carry
 * over.
 */
#include "engine/tiles/TilemapRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/Tilemap.h"

namespace engine {
namespace {

void AddRoundedRect(DrawList& list, const DrawItem& base, Vector2 centre, Vector2 size,
                    float radius, Color color, Vector2 axis = {1, 0}) {
    DrawItem& item = list.Add();
    // The copy must come first, as it would overwrite the fields set below.
    item = base;
    item.type = DrawItem::Type::Shape;
    item.space = DrawSpace::World;
    item.shape = ShapeKind::RoundedRect;
    // The second axis is the first turned a quarter counter-clockwise, so passing a direction is
    // enough to rotate the shape.
    item.placement = Placement{centre, axis, {-axis.y, axis.x}};
    item.size = size;
    // Half the shorter side is the roundest possible corner; a square with that radius is a
    // circle.
    item.cornerRadius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    item.color = color;
}

// The tile's mark over its fill: `inner` is the fill's size, `unit` the cell's side. Each mark
// varies a little from cell to cell, so a field does not read as one stamp repeated.
void AddMark(DrawList& list, const DrawItem& base, const Tile& tile, Vector3Int cell,
             Vector2 centre, Vector2 inner, float unit, Color tint) {
    const Color color = tile.markColor * tint;
    // The second + 4 and % 4 keep the result in 0..3 for negative cells: cell (-1, 0) gives -7 % 4
    // = -3, then 1. Direct neighbours always differ, since a step right adds 3 and a step up adds
    // 1, modulo 4.
    const int variant = ((cell.x * 7 + cell.y * 13) % 4 + 4) % 4;
    const float t = unit * 0.045f;
    switch (tile.mark) {
        case TileMark::None:
            return;
        case TileMark::Strata:
            // Two layers across, at heights that shift from cell to cell.
            for (int i = 0; i < 2; ++i) {
                // Variant 0 puts the layers at -0.22 and 0.08 of the fill's height from its
                // centre, variant 3 at -0.07 and 0.23.
                const float y = inner.y * (-0.22f + 0.3f * static_cast<float>(i) +
                                           0.05f * static_cast<float>(variant));
                const float width = inner.x * (i == 0 ? 0.78f : 0.56f);
                const float x = inner.x * (variant % 2 == 0 ? -0.06f : 0.06f) * (i == 0 ? 1 : -1);
                AddRoundedRect(list, base, centre + Vector2(x, y), {width, t}, t * 0.5f, color);
            }
            return;
        case TileMark::Rivets:
            // One round rivet near each corner, the same for all variants.
            for (float sx : {-1.0f, 1.0f}) {
                for (float sy : {-1.0f, 1.0f}) {
                    const Vector2 at = centre + Vector2(sx * inner.x * 0.34f, sy * inner.y * 0.32f);
                    AddRoundedRect(list, base, at, {t * 1.7f, t * 1.7f}, t * 0.85f, color);
                }
            }
            return;
        case TileMark::Pebbles: {
            // One row per variant, three pebbles each: x and y as shares of the fill's size from
            // its centre, then a factor for the diameter.
            static constexpr float kSpots[4][3][3] = {
                {{-0.2f, -0.15f, 1.0f}, {0.18f, 0.1f, 0.7f}, {0.02f, -0.28f, 0.5f}},
                {{0.15f, -0.2f, 0.9f}, {-0.22f, 0.05f, 0.6f}, {0.25f, 0.18f, 0.5f}},
                {{-0.05f, 0.05f, 1.0f}, {0.26f, -0.24f, 0.6f}, {-0.26f, -0.26f, 0.5f}},
                {{0.2f, 0.0f, 0.8f}, {-0.18f, -0.22f, 0.8f}, {-0.1f, 0.2f, 0.4f}},
            };
            for (const auto& spot : kSpots[variant]) {
                const float d = t * 2.4f * spot[2];
                AddRoundedRect(list, base, centre + Vector2(spot[0] * inner.x, spot[1] * inner.y),
                               {d, d}, d * 0.5f, color);
            }
            return;
        }
        case TileMark::Cracks: {
            // A glowing crack of two strokes, turned a different way in each cell.
            const float turn = variant % 2 == 0 ? 1.0f : -1.0f;
            // The directions have a length of about 1, so they serve as axes without stretching
            // the strokes.
            const Vector2 a = Vector2(0.8f, 0.6f * turn);
            const Vector2 b = Vector2(0.45f, -0.9f * turn);
            const Vector2 start =
                centre +
                Vector2(-0.12f * inner.x, (0.05f * static_cast<float>(variant) - 0.1f) * inner.y);
            AddRoundedRect(list, base, start, {inner.x * 0.42f, t}, t * 0.5f, color, a);
            // The first stroke reaches 0.21 of the fill's width from its centre. This one is
            // centred 0.2 along it and 0.1 further in its own direction, with a half length of
            // 0.12, so the two meet at a bend.
            AddRoundedRect(list, base, start + a * (inner.x * 0.2f) + b * (inner.x * 0.1f),
                           {inner.x * 0.24f, t}, t * 0.5f, color, b);
            return;
        }
    }
}

}  // namespace

void TilemapRenderer::Draw(DrawList& list, const DrawItem& base) const {
    const Tilemap* map = gameObject()->GetComponent<Tilemap>();
    if (map == nullptr || map->color.a <= 0) return;
    const Color tint = map->color;
    const Vector3 cellSize = map->CellSize();
    const Vector2 cell(cellSize.x, cellSize.y);
    // The shorter side scales rims and insets, so they are equally thick on both axes when cells
    // are not square.
    const float unit = std::min(cell.x, cell.y);
    const auto& cells = map->PaintedCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Painted cells have a non-null tile, because SetTile removes the cell when given null.
        const Tile& tile = *map->TileAt(i);
        const Vector2 centre = map->CellToWorld(cells[i]).XY() + cell * 0.5f;
        const float inset = tile.inset * unit;
        const float rim = tile.rimWidth * unit;
        const Vector2 outer = cell - Vector2(2 * inset, 2 * inset);
        AddRoundedRect(list, base, centre, outer, tile.cornerRadius * unit, tile.rim * tint);
        // The fill sits high in the rim: a thicker lip below reads as the tile's side.
        const Vector2 inner = outer - Vector2(2 * rim, 2.5f * rim);
        // The fill is 2.5 rims shorter than the rim shape, 1.25 at each end; raising it by a
        // quarter leaves 1 rim above and 1.5 below.
        const Vector2 innerCentre = centre + Vector2(0, 0.25f * rim);
        // Taking the rim width off the radius keeps the inner corner parallel to the outer one.
        AddRoundedRect(list, base, innerCentre, inner, (tile.cornerRadius - tile.rimWidth) * unit,
                       tile.fill * tint);
        const Vector2 light(inner.x * 0.72f, rim * 0.7f);
        // The light is 0.7 rims thick and centred 0.75 below the fill's top, leaving 0.4 rims of
        // fill above it.
        const Vector2 lightCentre = innerCentre + Vector2(0, inner.y * 0.5f - rim * 0.75f);
        AddRoundedRect(list, base, lightCentre, light, light.y * 0.5f, tile.highlight * tint);
        AddMark(list, base, tile, cells[i], innerCentre, inner, unit, tint);
    }
}

}  // namespace engine
