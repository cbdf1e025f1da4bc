#include "play/PlayController.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void PlayController::InitializeController() {
    _Player = engine::Engine::Current().Scenes().FindFirstObjectOfType<Player>();
    if (Player* player = _Player.Get()) player->InitializeObject();
    MainCamera = engine::Camera::Main();
    if (engine::Camera* camera = MainCamera.Get()) {
        tiltCamera = camera->gameObject()->GetComponent<TiltCamera>();
        engine::Transform* t = camera->transform();
        t->SetPosition({0, cameraYPos_Play, t->Position().z});
    }
}

engine::Vector3 PlayController::ViewPoint(float x, float y) const {
    const engine::Camera* camera = MainCamera.Get();
    if (camera == nullptr) camera = engine::Camera::Main();
    if (camera == nullptr) return {};
    return camera->ViewportToWorldPoint({x, y, 0});
}

void PlayController::LoadScene(const std::string& sceneName) {
    if (isLoadScene) return;
    isLoadScene = true;
    engine::Time::SetTimeScale(1);
    StartRoutine(LoadSceneCo(sceneName));
}

engine::Routine PlayController::LoadSceneCo(std::string sceneName) {
    auto operation = engine::Engine::Current().Scenes().LoadSceneAsync(
        sceneName, engine::LoadSceneMode::Additive);
    if (operation) {
        operation->SetAllowSceneActivation(false);
        while (!operation->IsDone()) {
            if (operation->Progress() < 0.9f) {
                co_await engine::NextFrame();
                continue;
            }
            co_await engine::NextFrame();
            operation->SetAllowSceneActivation(true);
            co_await engine::NextFrame();
        }
    }
    isLoadScene = false;
    engine::Time::SetTimeScale(1);
}
