#include "scenes/BuildList.h"

#include "engine/core/SceneManager.h"

namespace scenes {

// Build order is part of the game's contract: the game scene sits at build index 1.
void RegisterBuildList(engine::SceneManager& scenes) {
    scenes.AddToBuild("00_Startup", [](engine::Scene&) {});
    scenes.AddToBuild("01_Game", [](engine::Scene&) {});
    scenes.AddToBuild("UI", [](engine::Scene&) {});
    scenes.AddToBuild("03_Tutorial", [](engine::Scene&) {});
}

}  // namespace scenes
