#pragma once
// Builder of the "UI" scene: the UI manager, its panel references, the common overlay and the
// panels, each hidden or shown as the game starts.

namespace engine {
class Scene;
}

namespace scenes {

void BuildUiScene(engine::Scene& scene);

}  // namespace scenes
