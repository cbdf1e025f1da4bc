// Whole levels played headless in the real game scene with the real levels, spawners, blocks and
// captions. The gun comes later, so a stand-in marksman destroys blocks through their GetHit
// when they have fallen part of the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "game/Game_Manager.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "levels/TiltCamera.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "play/Block.h"
#include "play/Block_Boss.h"
#include "play/PlayController.h"
#include "scenes/BuildList.h"
#include "scenes/GameScenes.h"
#include "spawning/Block_Boss_WaveSpawner.h"
#include "spawning/Spawn_Controller.h"
#include "support/EngineFixture.h"
#include "ui/PlayPanel.h"
#include "ui/UIManager.h"

namespace {

using State = Data::SpawnerState;

// Set GRIDFIRE_E2E_SHOTS to a folder to get a PNG of the field every two seconds of game time.
const char* ShotsFolder() {
    return std::getenv("GRIDFIRE_E2E_SHOTS");
}

class LevelPlayTest : public enginetest::EngineTest {
protected:
    void TearDown() override { scenes::SetStartLevelOverride(std::nullopt); }

    // The game scene on level `number` (1 is the first), left in Idle.
    void Launch(int number) {
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        scenes::SetStartLevelOverride(number - 1);
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        manager = nullptr;
        ASSERT_TRUE(engine.StepUntil(
            [&] {
                manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>();
                return manager != nullptr && manager->CurrentGameState() == Data::GameState::Idle;
            },
            600));
        if (const char* folder = ShotsFolder()) {
            std::filesystem::create_directories(folder);
            std::string error;
            backend = platform::OffscreenRenderBackend::Create({540, 960},
                                                               engine.Settings().FontPath(), error);
            ASSERT_TRUE(backend) << error;
            engine::FrameRenderer::Install(engine, *backend, false);
        }
        engine.Events().Subscribe<Data::SpawnEvent<BlockWave>>(
            &listener, [this](Data::SpawnEvent<BlockWave>& e) {
                if (e.spawner != Spawn_Controller::BlockSpawner()) {
                    bossSpawnerEvents += e.CurrentState == State::Spawning;
                    return;
                }
                // A wave begins once its caption has crossed: the caption is still on the label.
                if (e.CurrentState == State::Spawning &&
                    static_cast<int>(captions.size()) == e.currentWave) {
                    captions.push_back(CaptionNow());
                }
                if (e.CurrentState == State::Finish) blockWavesDone = true;
            });
        engine.Events().Subscribe<Data::SpawnEvent<RewardWave>>(
            &listener,
            [this](Data::SpawnEvent<RewardWave>& e) { rewardStates.push_back(e.CurrentState); });
    }

    std::string CaptionNow() const {
        UIRef* ref = UIManager::Instance()->uIRef.Get();
        return ref != nullptr && ref->playPanel->wave_info ? ref->playPanel->wave_info->text : "";
    }

    // The blocks on the field: the level's and those a boss threw.
    std::vector<Block*> LiveBlocks() const {
        std::vector<Block*> blocks;
        auto collect = [&](const std::vector<SpawnedObject>& objects) {
            for (const SpawnedObject& spawned : objects) {
                if (engine::GameObject* object = spawned.Live()) {
                    if (auto* block = object->GetComponent<Block>()) blocks.push_back(block);
                }
            }
        };
        if (Level_Block_WaveSpawner* spawner = Spawn_Controller::BlockSpawner()) {
            collect(spawner->SpawnedObjects());
            for (const SpawnedObject& spawned : spawner->SpawnedObjects()) {
                engine::GameObject* object = spawned.Live();
                auto* boss = object != nullptr ? object->GetComponent<Block_Boss>() : nullptr;
                if (boss != nullptr && boss->MySpawner) collect(boss->MySpawner->SpawnedObjects());
            }
        }
        return blocks;
    }

    float FinishLineY() const {
        TiltCamera* camera = PlayController::Instance()->tiltCamera.Get();
        return camera->finishLine->transform()->Position().y;
    }

    // One frame of play, with the checks every frame must pass.
    void PlayFrame(bool shoot) {
        engine.StepFrames(1);
        Level_Block_WaveSpawner* spawner = Spawn_Controller::BlockSpawner();
        ASSERT_NE(spawner, nullptr);
        const std::vector<Block*> blocks = LiveBlocks();
        const bool bossOnField = std::any_of(blocks.begin(), blocks.end(), [](Block* block) {
            return dynamic_cast<Block_Boss*>(block) != nullptr;
        });
        if (!bossOnField) {
            // Blocks only lose hit points between spawns, so this holds right after each one.
            EXPECT_LE(spawner->LivingHP(), spawner->maxIdealHP_normal + 0.05f)
                << "frame " << engine::Time::FrameCount();
        }
        for (Block* block : blocks) {
            engine::Transform* t = block->transform();
            const bool boss = dynamic_cast<Block_Boss*>(block) != nullptr;
            if (boss) {
                bossColumns.insert(static_cast<int>(std::lround(t->Position().x * 100)));
            } else {
                // A falling block keeps the lane it was spawned in, each use of a pooled one anew.
                const uint32_t epoch = block->gameObject()->ActivationEpoch();
                auto [lane, fresh] = lanes.try_emplace(block, Lane{epoch, t->Position().x});
                if (!fresh && lane->second.epoch != epoch) lane->second = {epoch, t->Position().x};
                EXPECT_NEAR(t->Position().x, lane->second.x, 1e-4);
            }
            if (!shoot) continue;
            // The boss takes a steady stream of fire once it has thrown (it throws at one stop in
            // five, and might fall first); blocks die once they have fallen a way.
            if (boss) {
                if (bossSpawnerEvents > 0) block->GetHit(0.25f);
            } else if (t->Position().y < FinishLineY() + 4) {
                block->GetHit(block->currentHP());
            }
        }
        if (backend && engine::Time::FrameCount() % 120 == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06lld.png",
                          static_cast<long long>(engine::Time::FrameCount()));
            engine::FrameRenderer::Of(engine).DrawFrame();
            backend->SavePng(std::filesystem::path(ShotsFolder()) / name);
        }
    }

    engine::Object listener;
    Game_Manager* manager = nullptr;
    std::unique_ptr<platform::OffscreenRenderBackend> backend;
    std::vector<std::string> captions;
    std::vector<State> rewardStates;
    struct Lane {
        uint32_t epoch;
        float x;
    };
    std::map<const Block*, Lane> lanes;
    std::set<int> bossColumns;
    int bossSpawnerEvents = 0;
    bool blockWavesDone = false;
};

TEST_F(LevelPlayTest, ABossLevelPlaysThroughItsWavesToTheBonusStageAndIsWon) {
    // The fifth level ends on a boss wave.
    Launch(5);
    const LevelData* level = LevelController::CurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->Waves.back().isBossFight);

    manager->StartGame(Data::GameStartType::NewGame);
    const int limit = 60 * 600;
    for (int frame = 0;
         frame < limit && LevelController::Instance()->Result() == Data::ResultType::None;
         ++frame) {
        PlayFrame(true);
        if (HasFatalFailure() || HasFailure()) return;
    }
    ASSERT_TRUE(blockWavesDone);
    // Each wave was announced before it began, in order.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i + 1 < level->Waves.size(); ++i)
        expected.push_back("Wave " + std::to_string(i + 1));
    expected.push_back("Boss Fight");
    EXPECT_EQ(captions, expected);
    // The boss walked between columns and threw blocks in its spawn phases.
    EXPECT_GE(bossColumns.size(), 2u);
    EXPECT_GT(bossSpawnerEvents, 0);
    // The bonus stage ran after the last wave and ended the level as a win.
    ASSERT_FALSE(rewardStates.empty());
    EXPECT_NE(std::find(rewardStates.begin(), rewardStates.end(), State::Finish),
              rewardStates.end());
    EXPECT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
    EXPECT_EQ(manager->CurrentGameState(), Data::GameState::Result);
}

TEST_F(LevelPlayTest, ABlockAtTheFinishLineLosesTheLevel) {
    Launch(1);
    manager->StartGame(Data::GameStartType::NewGame);
    ASSERT_TRUE(engine.StepUntil(
        [&] { return LevelController::Instance()->Result() != Data::ResultType::None; }, 60 * 120));
    EXPECT_EQ(LevelController::Instance()->Result(), Data::ResultType::Lose);
    EXPECT_EQ(manager->CurrentGameState(), Data::GameState::Result);
    // The spawners hold still: the blocks stay where they were.
    EXPECT_EQ(Spawn_Controller::BlockSpawner()->CurrentState(), State::Pause);
    EXPECT_TRUE(rewardStates.empty());
}

}  // namespace
