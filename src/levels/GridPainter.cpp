/*
 * Places the field's cells in the world and lays a wave's ground, at once or through a blink.
 * OnIdle resets both maps, takes the ground colour from the level and paints its first wave.
 * SetWaveGround then either paints both maps directly or starts SetWaveGroundCO, which shows the
 * new cells on the temporary map while ColorChangeRoutine and LerpColor tint it, and afterwards
 * adds them to the play map. The colour must be set before any painting, since each Paint call
 * here reads it.
 */
#include "levels/GridPainter.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "levels/GridUtilities.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"

namespace {

// Without a grid the default size stands in, so the conversions below still give usable points.
engine::Vector3 CellSizeOf(const engine::Grid* grid) {
    return grid != nullptr
               ? grid->cellSize
               : engine::Vector3{engine::Grid::kDefaultCellSize, engine::Grid::kDefaultCellSize, 0};
}

}  // namespace

engine::Vector3 GridPainter::CellWorldPos(engine::Vector3Int cellPos,
                                          engine::Vector3Int offset) const {
    const engine::Grid* layout = grid.Get();
    const engine::Vector3Int cell = cellPos + offset;
    const engine::Vector3 size = CellSizeOf(layout);
    const engine::Vector3 corner =
        layout != nullptr ? layout->CellToWorld(cell) : engine::Grid::CellToWorld({}, size, cell);
    // The corner is moved by half a cell: corner (2, 4) with a 1 by 1 cell gives (2.5, 4.5, 0).
    return {corner.x + size.x / 2, corner.y + size.y / 2, 0};
}

engine::Vector3 GridPainter::fromAroundToAbsolutePoint(engine::Vector3 point) const {
    const engine::Grid* layout = grid.Get();
    const engine::Vector3Int cell = layout != nullptr
                                        ? layout->WorldToCell(point)
                                        : engine::Grid::WorldToCell({}, CellSizeOf(layout), point);
    return CellWorldPos(cell, engine::Vector3Int::Zero());
}

void GridPainter::OnIdle() {
    // A blink still running belongs to the level being left: it would paint that level's
    // cells into this one's map when it ends.
    StopAllRoutines();
    // A stopped blink never reaches its own last steps, so its half-faded tint and the visible map
    // are undone here.
    if (engine::Tilemap* map = TempTile.Get()) {
        map->color = engine::Color::White();
        map->gameObject()->SetActive(false);
    }
    if (engine::Tilemap* map = PlayTilemap.Get()) map->ClearAllTiles();
    if (engine::Tilemap* map = TempTile.Get()) map->ClearAllTiles();
    const LevelData* level = LevelController::CurrentLevel();
    if (level == nullptr || level->Waves.empty()) {
        engine::Log::Error("No level ground to paint");
        return;
    }
    TileMapColor = LevelController::Instance()->CurrentGround();
    // No callback is passed, because the path without animation would not call it.
    SetWaveGround(level->Waves[0].cells, level->offset, false, nullptr);
}

void GridPainter::SetWaveGround(const std::vector<engine::Vector3Int>& CellsPos,
                                engine::Vector3Int offset, bool animate,
                                std::function<void()> OnComplete) {
    if (animate) {
        // The routine holds its own copy of the cells, as it runs on after this call has returned.
        StartRoutine(SetWaveGroundCO(CellsPos, offset, std::move(OnComplete)));
        return;
    }
    GridUtilities::Paint(CellsPos, offset, TileMapColor, true);
    GridUtilities::Paint(CellsPos, offset, TileMapColor, false);
}

engine::Routine GridPainter::SetWaveGroundCO(std::vector<engine::Vector3Int> CellsPos,
                                             engine::Vector3Int offset,
                                             std::function<void()> OnComplete) {
    GridPainter* painter = PlayController::Instance()->Grid_Painter();
    // Held as a Ref and looked up again after the wait, so a map that goes away meanwhile is
    // skipped. Without a painter nothing blinks, but OnComplete still runs.
    engine::Ref<engine::Tilemap> temp = painter != nullptr ? painter->TempTile : nullptr;
    GridUtilities::Paint(CellsPos, offset, TileMapColor, false);
    if (engine::Tilemap* map = temp.Get()) map->gameObject()->SetActive(true);
    StartRoutine(ColorChangeRoutine(temp, engine::Color(1, 0.5f, 0.5f, 0), engine::Color::White(),
                                    lerpDuration, animateLoops));
    // Counted in real time and not tied to the fades, which follow game time: slowing the game
    // does not delay the new ground or OnComplete.
    co_await engine::WaitForSecondsRealtime(animateDuration());
    // The play map gets the cells before the temporary one is hidden, so the ground never drops
    // out between the two. OnComplete comes last and finds the field finished.
    GridUtilities::Paint(CellsPos, offset, TileMapColor, true);
    if (engine::Tilemap* map = temp.Get()) map->gameObject()->SetActive(false);
    if (OnComplete) OnComplete();
}

engine::Routine GridPainter::ColorChangeRoutine(engine::Ref<engine::Tilemap> tilemap,
                                                engine::Color targetColor,
                                                engine::Color originalColor, float duration,
                                                int loopCount) {
    // Each loop ends on originalColor. The two fades share the duration (0.5 s gives 0.25 s each),
    // and the two 0.1 s pauses come on top.
    for (int i = 0; i < loopCount; ++i) {
        const engine::RoutineHandle fadeOut =
            StartRoutine(LerpColor(tilemap, originalColor, targetColor, duration * 0.5f));
        co_await engine::WaitForRoutine(fadeOut);
        co_await engine::WaitForSeconds(0.1);
        const engine::RoutineHandle fadeIn =
            StartRoutine(LerpColor(tilemap, targetColor, originalColor, duration * 0.5f));
        co_await engine::WaitForRoutine(fadeIn);
        co_await engine::WaitForSeconds(0.1);
    }
}

engine::Routine GridPainter::LerpColor(engine::Ref<engine::Tilemap> tilemap,
                                       engine::Color startColor, engine::Color endColor,
                                       float lerpTime) {
    float elapsed = 0;
    // A lerpTime of 0 or less skips the loop, and with it the division, and goes straight to
    // endColor.
    while (elapsed < lerpTime) {
        const float t = std::clamp(elapsed / lerpTime, 0.0f, 1.0f);
        if (engine::Tilemap* map = tilemap.Get())
            map->color = startColor + (endColor - startColor) * t;
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop stops before t reaches 1, so the exact end colour is set here.
    if (engine::Tilemap* map = tilemap.Get()) map->color = endColor;
}

// A further Ref field has to be added here to be remapped too; TileMapColor is a plain value and
// needs nothing.
void GridPainter::RemapReferences(const engine::CloneMap& map) {
    map.Remap(grid);
    map.Remap(PlayTilemap);
    map.Remap(TempTile);
}
