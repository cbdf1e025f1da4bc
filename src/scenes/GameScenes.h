#pragma once
// Builders of the game scene with its manager, controllers and field, and of the field's parts
// that the tutorial scene shares with it.

#include <optional>

class GridPainter;

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

// A portrait view 9 units wide: the widest field, 7 cells of 1.28, just fits.
inline constexpr float kCameraSize = 8;
inline constexpr float kCameraZ = -10;

void BuildGameScene(engine::Scene& scene);
// The grid with the play map (drawn, and followed by the ground obstacles) and the temporary
// map that new ground blinks in on; the painter that holds them.
GridPainter* BuildGround(engine::Scene& scene);
// The dashed line the blocks must not reach, inactive until something places it.
engine::GameObject* BuildFinishLine(engine::Scene& scene);
// The level index the game scene starts on instead of the saved one (through the progress
// store's debug override); none for the saved level.
void SetStartLevelOverride(std::optional<int> levelIndex);

}  // namespace scenes
