/*
 * Resolves one of the painter's two maps, then sets or clears tiles on it cell by cell. When the
 * map can't be resolved, Paint and Remove change nothing and an error is logged.
 */
#include "levels/GridUtilities.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tiles/Tilemap.h"
#include "levels/GridPainter.h"
#include "play/PlayController.h"

namespace {

// Returns null after logging when either the painter or its chosen map is absent, so callers only
// need to stop.
engine::Tilemap* TargetMap(bool main) {
    GridPainter* painter = PlayController::Instance()->Grid_Painter();
    engine::Tilemap* map = nullptr;
    if (painter != nullptr) map = main ? painter->PlayTilemap.Get() : painter->TempTile.Get();
    if (map == nullptr) engine::Log::Error(main ? "No play tile map" : "No temporary tile map");
    return map;
}

}  // namespace

void GridUtilities::Paint(const std::vector<engine::Vector3Int>& cellsPos,
                          engine::Vector3Int offset, Data::TileMapColor tileMapColor, bool Main) {
    engine::Tilemap* map = TargetMap(Main);
    if (map == nullptr) return;
    const engine::Tile* tile = Data::GetTile(tileMapColor);
    // Cell (1, 2) with offset (0, -3) lands on (1, -1); a repeated cell just gets the same tile
    // again.
    for (engine::Vector3Int cell : cellsPos) map->SetTile(cell + offset, tile);
}

void GridUtilities::Remove(const std::vector<engine::Vector3Int>& cellsPos,
                           engine::Vector3Int offset, bool Main) {
    engine::Tilemap* map = TargetMap(Main);
    if (map == nullptr) return;
    for (engine::Vector3Int cell : cellsPos) map->ClearTile(cell + offset);
}

void GridUtilities::ClearTileMap() {
    if (auto* map = engine::Engine::Current().Scenes().FindFirstObjectOfType<engine::Tilemap>())
        map->ClearAllTiles();
}
