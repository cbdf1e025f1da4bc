#pragma once
// The "03_Tutorial" scene: a small field of its own with the player's piece, the four drill
// blocks, the speech bubble and the cover, and the sentences that teach the game. The game
// manager here only marks the scene as the tutorial; no controller runs.

namespace engine {
class Scene;
}

namespace scenes {

void BuildTutorialScene(engine::Scene& scene);

}  // namespace scenes
