#pragma once
// The game's scenes in build order; each builder lays out one scene's objects.

namespace engine {
class SceneManager;
}

namespace scenes {

void RegisterBuildList(engine::SceneManager& scenes);

}  // namespace scenes
