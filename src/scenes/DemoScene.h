#pragma once
// The engine demo: a small playable field that shows the engine's layers at work (ground tiles
// with their obstacles, swipes, physics triggers, pools, tweens, particles, widgets).

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace scenes {

inline constexpr const char* kDemoSceneName = "Demo";

void BuildDemoScene(engine::Scene& scene);
// Adds the demo to the end of the build list.
void RegisterDemoScene(engine::SceneManager& scenes);

}  // namespace scenes
