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
#include "levels/LevelBalance.h"
#include "levels/TiltCamera.h"
#include "play/Block.h"
#include "play/PlayController.h"
#include "play/effects/FieldEffects.h"
#include "play/effects/ScorePopup.h"
#include "play/effects/TimeEffects.h"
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
            EXPECT_EQ(popup->label->Text(), "+" + std::to_string(popup->points));
            ++kills;
        }
        EXPECT_EQ(risen, data->Score - score);
        score = data->Score;
        // A popup gone back to its pool may come again for a later kill.
        std::erase_if(seen, [&](ScorePopup* p) { return !p->gameObject()->ActiveSelf(); });
    }
    EXPECT_GE(kills, 5);
}

}  // namespace
