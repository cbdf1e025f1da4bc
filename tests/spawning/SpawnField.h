#pragma once
// The part of the game scene the reward and power-up spawners work in: a main camera with its
// framing and finish line, the play controller that answers the view's corners, the real pool
// templates, a current level and the spawn controller the pickups and boxes report to. The
// spawner under test is stepped by a driver of its own, once a frame, as its owner does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "game/Data.h"
#include "levels/LevelController.h"
#include "levels/TiltCamera.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "scenes/PoolTemplates.h"
#include "spawning/Spawn_Controller.h"
#include "support/EngineFixture.h"

namespace spawningtest {

// Calls `step` once a frame, in the per-frame phase.
class StepDriver : public engine::Component {
public:
    std::function<void()> step;
    void Update() override {
        if (step) step();
    }
};

class SpawnFieldTest : public enginetest::EngineTest {
protected:
    // The view is 9 x 16 units (camera size 8): its bottom is camera y - 8 and TopRightPoint
    // (viewport y 0.98) is camera y + 7.68.
    static constexpr float kCameraSize = 8;

    engine::Camera* camera = nullptr;
    engine::GameObject* finishLine = nullptr;
    PlayController* play = nullptr;
    LevelController* levels = nullptr;
    CtrPool* pool = nullptr;
    Spawn_Controller* spawnController = nullptr;
    StepDriver* driver = nullptr;

    void SetUp() override {
        engine::GameObject* cameraObject = MakeObject("Main Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = kCameraSize;
        auto* tilt = cameraObject->AddComponent<TiltCamera>();
        finishLine = MakeObject("Finish Line");
        tilt->finishLine = finishLine;

        engine::GameObject* controllers = MakeObject("Controllers");
        levels = controllers->AddComponent<LevelController>();
        play = controllers->AddComponent<PlayController>();
        play->MainCamera = camera;
        play->tiltCamera = tilt;
        SetLevel(false);

        engine::GameObject* holder = MakeObject("CtrPool");
        holder->SetActive(false);
        pool = holder->AddComponent<CtrPool>();
        scenes::BuildPoolTemplates(scene, *pool);
        holder->SetActive(true);

        // The real controller, but not stepping anything: the driver steps the spawner under
        // test, so it runs once a frame whatever the controller's own step does.
        spawnController = MakeObject("Spawn_Controller")->AddComponent<Spawn_Controller>();
        spawnController->SetEnabled(false);
        driver = MakeObject("Driver")->AddComponent<StepDriver>();
    }

    // Camera and finish line, as the framing leaves them when play starts.
    void Frame(float cameraX, float cameraY, float finishY) {
        camera->transform()->SetPosition({cameraX, cameraY, -10});
        finishLine->transform()->SetPosition({cameraX, finishY, 0});
    }

    // A current level of three waves, the last one a boss fight if asked.
    void SetLevel(bool boss) {
        auto level = std::make_shared<LevelData>();
        level->Waves.resize(3);
        level->Waves[2].isBossFight = boss;
        levels->currentLevel = level;
    }

    int Idle(const engine::Ref<engine::GameObject>& prefab) {
        return engine.Pools().IdleCount(prefab.Get());
    }
    int Instances(const engine::Ref<engine::GameObject>& prefab) {
        return engine.Pools().InstanceCount(prefab.Get());
    }

    static void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what = "",
                           float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }
};

}  // namespace spawningtest
