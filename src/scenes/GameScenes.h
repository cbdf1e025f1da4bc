#pragma once
// Builders of the game's own scenes: the game scene with its manager, controllers and field, and
// the tutorial scene's manager.

#include <optional>

namespace engine {
class Scene;
}

namespace scenes {

void BuildGameScene(engine::Scene& scene);
// The level index the game scene starts on instead of the saved one (through the progress
// store's debug override); none for the saved level.
void SetStartLevelOverride(std::optional<int> levelIndex);
void BuildTutorialScene(engine::Scene& scene);

}  // namespace scenes
