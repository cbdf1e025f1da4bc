#pragma once
// Paints the current wave's ground on the play map, blinks new ground in on the temporary map
// when a wave widens the field, and turns grid cells into world points for everyone else.

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/Tilemap.h"
#include "game/Data.h"

class GridPainter : public engine::Component {
public:
    ENGINE_CLONEABLE(GridPainter)

    static constexpr float lerpDuration = 0.5f;
    static constexpr int animateLoops = 4;
    static constexpr float animateDuration() { return lerpDuration * animateLoops; }

    engine::Ref<engine::Grid> grid;
    // Always shown: the field's ground, which the piece's obstacles follow.
    engine::Ref<engine::Tilemap> PlayTilemap;
    // Shown only while new ground blinks in.
    engine::Ref<engine::Tilemap> TempTile;
    // Set from the current level's group at every idle.
    Data::TileMapColor TileMapColor = Data::TileMapColor::Green;

    // The centre of cell cellPos + offset, at depth 0.
    engine::Vector3 CellWorldPos(engine::Vector3Int cellPos, engine::Vector3Int offset) const;
    // The centre of the cell that holds the point, at depth 0.
    engine::Vector3 fromAroundToAbsolutePoint(engine::Vector3 point) const;

    // Ends any blink of new ground, clears both maps and paints the current level's first wave
    // at once. Idle, retry and a new level all come through here.
    void OnIdle();
    // Without animation both maps are painted at once and OnComplete is never called.
    void SetWaveGround(const std::vector<engine::Vector3Int>& CellsPos, engine::Vector3Int offset,
                       bool animate, std::function<void()> OnComplete);
    // Blinks the cells in on the temporary map for 2 s of real time, then adds them to the play
    // map.
    engine::Routine SetWaveGroundCO(std::vector<engine::Vector3Int> CellsPos,
                                    engine::Vector3Int offset, std::function<void()> OnComplete);
    // loopCount fades from the original colour to the target and back, on game time.
    engine::Routine ColorChangeRoutine(engine::Ref<engine::Tilemap> tilemap,
                                       engine::Color targetColor, engine::Color originalColor,
                                       float duration, int loopCount);
    engine::Routine LerpColor(engine::Ref<engine::Tilemap> tilemap, engine::Color startColor,
                              engine::Color endColor, float lerpTime);

    void RemapReferences(const engine::CloneMap& map) override;
};
