#pragma once
// Draws the Tilemap on its own object: each painted cell a slightly inset rounded tile in world
// space, its rim, fill, top light and mark in the tile's colours times the map's tint.

#include "engine/render/Renderer.h"

namespace engine {

class TilemapRenderer : public Renderer {
public:
    ENGINE_CLONEABLE(TilemapRenderer)

    // Items drawn for each tile: rim, fill, top light; then its mark's, if it has one.
    static constexpr int kItemsPerTile = 3;

    void Draw(DrawList& list, const DrawItem& base) const override;
};

}  // namespace engine
