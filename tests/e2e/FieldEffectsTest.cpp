// The field's feedback in the real game scene with the real gun, blocks and pools: a hit flashes
// its block for a frame or two, the points that rise are the points scored, kills shake by their
// size, and the time scale keeps one owner through hit-stops, slow-downs and the pause.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Animator.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "levels/LevelBalance.h"
#include "levels/TiltCamera.h"
#include "play/Block.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/effects/FieldEffects.h"
#include "play/effects/ScorePopup.h"
#include "play/effects/TimeEffects.h"
#include "spawning/SpawnHelper.h"
#include "spawning/Spawn_Controller.h"
#include "support/GameSession.h"
#include "ui/PlayPanel.h"

namespace {

using State = Data::GameState;

class FieldEffectsTest : public enginetest::GameSession {
protected:
    FieldEffects& Effects() { return *FieldEffects::Current(); }

    std::vector<Block*> LivingBlocks() {
        std::vector<Block*> blocks;
        if (const Level_Block_WaveSpawner* spawner = Spawn_Controller::BlockSpawner()) {
            for (const SpawnedObject& entry : spawner->SpawnedObjects()) {
                if (engine::GameObject* object = entry.Live())
                    if (auto* block = object->GetComponent<Block>()) blocks.push_back(block);
            }
        }
        return blocks;
    }

    // The score popups on the field now.
    std::vector<ScorePopup*> Popups() {
        std::vector<ScorePopup*> shown;
        for (engine::GameObject* object :
             engine::ObjectPool::Current().Lent(Effects().ScorePopup.Get()))
            shown.push_back(object->GetComponent<ScorePopup>());
        return shown;
    }
};

// The first level played by the bot, the gun hitting block after block: each hit a block lives
// through flashes it for one or two frames, never more.
TEST_F(FieldEffectsTest, AHitFlashesItsBlockForOneOrTwoFrames) {
    Tap(StartButton());
    playing = true;
    std::map<Block*, int> flashing;
    std::vector<int> runs;
    for (int frame = 0; frame < 60 * 60 && runs.size() < 8; ++frame) {
        Frame();
        bot.Step();
        for (Block* block : LivingBlocks()) {
            const float flash = block->gameObject()->GetComponent<engine::Animator>()->Pose().flash;
            int& run = flashing[block];
            if (flash > 0) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
    }
    ASSERT_GE(runs.size(), 3u) << "the gun hit nothing";
    for (int run : runs) {
        EXPECT_GE(run, 1);
        EXPECT_LE(run, 2);
    }
}

// Every kill of a level played through: the "+N" that rises is what the score grew by.
TEST_F(FieldEffectsTest, ThePointsThatRiseAreThePointsScored) {
    data->Damage = data->Rate = LevelBalance::ExpectedUpgradeSteps(0);
    Tap(StartButton());
    playing = true;
    std::vector<ScorePopup*> seen;
    int kills = 0;
    int score = data->Score;
    while (State() == State::Game && kills < 12) {
        Frame();
        bot.Step();
        int risen = 0;
        for (ScorePopup* popup : Popups()) {
            if (std::find(seen.begin(), seen.end(), popup) != seen.end()) continue;
            seen.push_back(popup);
            risen += popup->points;
            EXPECT_EQ(popup->label->Text(), std::string("+").append(std::to_string(popup->points)));
            ++kills;
        }
        EXPECT_EQ(risen, data->Score - score);
        score = data->Score;
        // A popup gone back to its pool may come again for a later kill.
        std::erase_if(seen, [&](ScorePopup* p) { return !p->gameObject()->ActiveSelf(); });
    }
    EXPECT_GE(kills, 5);
}

// The time scale has one owner: a pause always wins, a hit-stop or slow-down taken before it is
// still there on resume while it lasts, and the scale is 1 again once it ends.
TEST_F(FieldEffectsTest, APauseDuringAHitStopOrASlowDownWinsAndResumesToIt) {
    Tap(StartButton());
    Run(2);
    PlayPanel& hud = *Ui().playPanel.Get();
    TimeEffects& clock = *Effects().time.Get();

    clock.HitStop(0.2);
    Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Key("Escape");
    ASSERT_TRUE(hud.IsPaused());
    Run(0.5);
    // The hit-stop ended during the pause: the pause still holds the game.
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Key("Escape");
    Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    clock.SlowDown(0.3f, 1.0);
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);
    Key("Escape");
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Key("Escape");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f) << "resuming gives the slow-down back";
    Run(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// Kills shake the view by their size; kills in one frame (a bomb's chain) shake harder than
// any of them alone, never past the cap; the boss's death hardest of all.
TEST(FieldEffectsShakeTest, AShakeGrowsWithTheKill) {
    float last = 0;
    for (int points : {1, 3, 10, 40, 120}) {
        const float power = FieldEffects::ShakeFor(points);
        EXPECT_GT(power, last) << points;
        last = power;
    }
    EXPECT_FLOAT_EQ(FieldEffects::ShakeFor(1000), FieldEffects::ShakeFor(100000));
}

TEST_F(FieldEffectsTest, KillsInOneFrameShakeTogether) {
    Tap(StartButton());
    ASSERT_TRUE(Until([&] { return !LivingBlocks().empty(); }, 30));
    Block& block = *LivingBlocks().front();
    TiltCamera* tilt = PlayController::Instance()->tiltCamera.Get();
    const float one = FieldEffects::ShakeFor(block.FullHP());
    Effects().OnKill(block, nullptr);
    EXPECT_FLOAT_EQ(tilt->shakePower, one);
    EXPECT_TRUE(tilt->isShaking);
    // A second kill in the same frame, as a bomb's chain makes them.
    Effects().OnKill(block, nullptr);
    EXPECT_GT(tilt->shakePower, one);
    EXPECT_LE(tilt->shakePower, 0.5f);
    Frame();
    Effects().OnKill(block, nullptr);
    EXPECT_FLOAT_EQ(tilt->shakePower, one) << "a new frame shakes afresh";
}

// A level played through with its kills' shakes: a few frames after each shake the camera is
// back where the framing put it, the field centred again, whatever the last jolt was.
TEST_F(FieldEffectsTest, AfterEachShakeTheCameraFramesTheFieldAgain) {
    data->Damage = data->Rate = LevelBalance::ExpectedUpgradeSteps(0);
    Tap(StartButton());
    TiltCamera* tilt = PlayController::Instance()->tiltCamera.Get();
    // Past the framing glide.
    Run(1);
    const engine::Vector3 framed = tilt->initialPosition;
    playing = true;
    int shakes = 0, calmFrames = 0, checked = 0;
    bool wasShaking = false;
    while (State() == State::Game && shakes < 15) {
        Frame();
        bot.Step();
        if (tilt->isShaking) {
            shakes += !wasShaking;
            wasShaking = true;
            calmFrames = 0;
            continue;
        }
        wasShaking = false;
        // A few frames of grace after the shake's end.
        if (++calmFrames < 3 || shakes == 0) continue;
        ++checked;
        const engine::Vector3 at = tilt->transform()->LocalPosition();
        ASSERT_NEAR(at.x, framed.x, 1e-4f) << "after " << shakes << " shakes";
        ASSERT_NEAR(at.y, framed.y, 1e-4f) << "after " << shakes << " shakes";
    }
    EXPECT_GE(shakes, 5);
    EXPECT_GT(checked, 0);
    EXPECT_EQ(tilt->initialPosition, framed);
}

// A kill throws shards of the block in its colour, more of them and larger for a stronger
// block, that fall and fade. With GRIDFIRE_E2E_SHOTS set, a picture of the kill is kept there.
TEST_F(FieldEffectsTest, AKillThrowsShardsOfTheBlockThatFall) {
    Tap(StartButton());
    Run(1.5);
    engine::GameObject* prefab = CtrPool::Instance()->BlockDeathVFX.Get();
    ASSERT_NE(prefab, nullptr);
    struct Thrown {
        int count;
        float size;
    };
    auto kill = [&](float hp) -> Thrown {
        Block* block =
            SpawnHelper::NewBlock(hp, Data::BlockType::Normal, {0.64f, 6, 0}, {0.64f, 6, 0}, 100);
        EXPECT_NE(block, nullptr);
        engine::GameObject* burst =
            engine::ObjectPool::Current().Take(prefab, block->transform()->Position(), 0);
        EXPECT_NE(burst, nullptr);
        Effects().OnKill(*block, burst);
        auto* shards =
            burst->transform()->Find("Shards")->gameObject()->GetComponent<engine::ParticleBurst>();
        const engine::Color colour = block->ColorAt(hp);
        float size = 0;
        for (const auto& shard : shards->Particles()) {
            EXPECT_NEAR(std::max({shard.color.r - colour.r, shard.color.g - colour.g,
                                  shard.color.b - colour.b, colour.r - shard.color.r}),
                        0, 0.35f)
                << "a shard in the block's colour (or a shade darker)";
            size = std::max(size, shard.size);
        }
        const Thrown thrown{shards->ParticleCount(), size};
        Run(0.12);
        if (backend) {
            engine::FrameRenderer::Of(engine).DrawFrame();
            backend->SavePng(shots / ("kill-" + std::to_string(static_cast<int>(hp)) + ".png"));
        }
        // Half a second on, they are falling back down.
        Run(0.38);
        float falling = 0;
        for (const auto& shard : shards->Particles()) falling += shard.velocity.y < 0 ? 1.0f : 0;
        EXPECT_GT(falling, 0.8f * static_cast<float>(shards->ParticleCount()));
        return thrown;
    };
    const Thrown weak = kill(2);
    const Thrown strong = kill(400);
    EXPECT_GE(weak.count, 6);
    EXPECT_GT(strong.count, weak.count);
    EXPECT_GT(strong.size, weak.size);
}

}  // namespace
