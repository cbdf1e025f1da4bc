#include "scenes/BuildList.h"

#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/StartupSceneLoader.h"
#include "scenes/GameScenes.h"
#include "scenes/TutorialScene.h"
#include "scenes/UiScene.h"

namespace scenes {

namespace {

void BuildStartupScene(engine::Scene& scene) {
    scene.CreateObject("Startup")->AddComponent<StartupSceneLoader>();
}

}  // namespace

// Build order is part of the game's contract: the game scene sits at build index 1.
void RegisterBuildList(engine::SceneManager& scenes) {
    GameContent::Install();
    scenes.AddToBuild("00_Startup", BuildStartupScene);
    scenes.AddToBuild("01_Game", BuildGameScene);
    scenes.AddToBuild("UI", BuildUiScene);
    scenes.AddToBuild("03_Tutorial", BuildTutorialScene);
}

}  // namespace scenes
