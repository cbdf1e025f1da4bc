#pragma once
// Builders of the player's piece (its body, gun, muzzles, aiming line, move effect and trigger
// area) and of the collector above the view, shared by the game and tutorial scenes.

namespace engine {
class Scene;
}

class Collector;
class Player;

namespace scenes {

Player* BuildPlayer(engine::Scene& scene);
Collector* BuildCollector(engine::Scene& scene);

}  // namespace scenes
