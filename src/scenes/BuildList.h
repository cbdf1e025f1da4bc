#pragma once
// The game's scenes in build order; each builder lays out one scene's objects.

namespace engine {
class SceneManager;
}

namespace scenes {

// The game's scenes in build order; the game's content goes to the engine first.
void RegisterBuildList(engine::SceneManager& scenes);

}  // namespace scenes
