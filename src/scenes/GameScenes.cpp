#include "scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Palette.h"
#include "game/AnalyticsController.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "levels/TiltCamera.h"
#include "play/Collector.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "play/PowerUpController.h"
#include "progress/DataController.h"
#include "scenes/PoolTemplates.h"
#include "spawning/Spawn_Controller.h"

namespace scenes {

namespace {

constexpr float kCameraSize = 8;
constexpr float kCameraZ = -10;

std::optional<int>& StartLevelOverride() {
    static std::optional<int> levelIndex;
    return levelIndex;
}

}  // namespace

void SetStartLevelOverride(std::optional<int> levelIndex) {
    StartLevelOverride() = levelIndex;
}

void BuildGameScene(engine::Scene& scene) {
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform()->SetPosition({0, 0, kCameraZ});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = engine::Palette::Background;
    cameraObject->AddComponent<TiltCamera>();

    scene.CreateObject("Player")->AddComponent<Player>();

    engine::GameObject* controllers = scene.CreateObject("Controllers");
    auto* data = controllers->AddComponent<DataController>();
    if (StartLevelOverride()) {
        data->DebugMode = true;
        data->overrideLevel = *StartLevelOverride();
    }
    controllers->AddComponent<LevelController>();
    controllers->AddComponent<PlayController>();
    controllers->AddComponent<AnalyticsController>();
    BuildPoolTemplates(scene, *scene.CreateObject("CtrPool")->AddComponent<CtrPool>());
    scene.CreateObject("PowerUpController")->AddComponent<PowerUpController>();
    scene.CreateObject("Collector")->AddComponent<Collector>();
    scene.CreateObject("Spawn_Controller")->AddComponent<Spawn_Controller>();

    // Last, so that every controller exists when the manager initialises them on creation.
    auto* manager = scene.CreateObject("Game_Manager")->AddComponent<Game_Manager>();
    manager->_Mode = Data::Mode::Release;
}

void BuildTutorialScene(engine::Scene& scene) {
    scene.CreateObject("Game_Manager")->AddComponent<Game_Manager>()->Tutorial = true;
}

}  // namespace scenes
