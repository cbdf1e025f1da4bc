#pragma once
// On the main camera: glides it to frame the level's base cells when play starts, then puts the
// finish line just above the highest of them; shakes the view briefly when asked, then frames
// the field again.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"
#include "levels/LevelData.h"

class TiltCamera : public engine::Component {
public:
    ENGINE_CLONEABLE(TiltCamera)

    // The framing constants assume cells of 1.28 units.
    static constexpr float kHalfCell = 0.64f;
    static constexpr float kCell = 1.28f;
    static constexpr float kFramingDuration = 0.5f;

    bool isShaking = false;
    float shakePower = 0.02f;
    // Seconds a shake lasts.
    float time = 0.2f;
    // Blocks move down to its y.
    engine::Ref<engine::GameObject> finishLine;
    // Extra height of the finish line above the top of the base cells.
    float finishLineOffset = 0;
    // The camera's local position once framed: the centre of every shake.
    engine::Vector3 initialPosition;
    float offsetY = 0;
    // In the menu the first wave's ground is shown centred between these heights of the view
    // (0 at the bottom edge, 1 at the top), clear of the menu's widgets.
    float idleViewBottom = 0.3f;
    float idleViewTop = 0.8f;
    // The framed cells' corners.
    float minX = 100, maxX = -100, minY = 100, maxY = -100;
    std::shared_ptr<LevelData> currentLevel;

    void OnIdle();
    // Glides the camera in `duration` so that the cells' whole squares sit centred in the idle
    // band of the view; false when there are no cells to frame.
    bool FrameIdle(const std::vector<engine::Vector3Int>& cells, engine::Vector3Int offset,
                   float duration);
    // Frames the current level's base cells in 0.5 s, then calls OnCenterAction.
    void OnPlay(std::function<void()> OnCenterAction);
    // Frames at once, without a completion.
    void OnPlayEditor();
    void IncludeTileMap(const std::vector<engine::Vector3Int>& cellPoints,
                        engine::Vector3Int offset, bool Editor,
                        std::function<void()> OnCenterAction);
    void SetTileData(const std::vector<engine::Vector3Int>& cellPoints, engine::Vector3Int offset);
    void Shaking(float power);
    engine::Routine ShakingCo();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    void PlaceFinishLine(float x);
    // A glide to a new framing ends any shake: its jitter and its return would fight the glide.
    void StopShakingForFraming();

    // Counts the framings begun, so that a shake's end knows whether its centre still holds.
    int framings_ = 0;
};
