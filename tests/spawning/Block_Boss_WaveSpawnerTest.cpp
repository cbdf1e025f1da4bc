#include "spawning/Block_Boss_WaveSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "play/Block_Boss.h"
#include "support/BossField.h"

namespace {

using bosstest::Hardness;
using State = Data::SpawnerState;
using engine::Vector3;

class Block_Boss_WaveSpawnerTest : public bosstest::BossField {
protected:
    // A boss held still (stopped, so it runs no phases of its own) whose spawner the test
    // steps once a frame instead.
    Block_Boss* StillBoss(Vector3 at) {
        Block_Boss* boss = TakeBoss(5, {1, 3}, Hardness::Hard);
        boss->Stop();
        boss->transform()->SetPosition(at);
        driver->step = [boss] {
            boss->MySpawner->OnUpdate();
        };
        return boss;
    }
};

TEST_F(Block_Boss_WaveSpawnerTest, ItHoldsOneWaveOfTheBossColumnsAndKeepsItsOwnHeight) {
    Block_Boss* boss = TakeBoss(5, {1, 3}, Hardness::Hard);
    Block_Boss_WaveSpawner own(boss, 3.5f, level->offset, Hardness::Hard, {1, 3});
    EXPECT_EQ(own.Boss, boss);
    EXPECT_EQ(own.offset, level->offset);
    ASSERT_EQ(own.Waves.size(), 1u);
    EXPECT_EQ(own.Waves[0].SpawnPoints, (std::vector<int>{1, 3}));
    EXPECT_EQ(own.Waves[0].HardnessLevel, Hardness::Hard);
    EXPECT_FLOAT_EQ(own.spawnInterval(), 0.85f);
    EXPECT_TRUE(own.InfiniteSpawn());
    EXPECT_FALSE(own.PauseBeforeWave());
    EXPECT_FALSE(own.AutomaticMoveToNextWave());
    EXPECT_EQ(own.startInterval(), 0);
    EXPECT_EQ(own.startWaveInterval(), 0);
    EXPECT_EQ(own.toNextWaveInterval(), 0);

    own.StartSpawner();
    own.OnUpdate();
    ASSERT_EQ(own.CurrentState(), State::Wait);
    // The first start draws the level's interval (Fast: 0.1 to 1 s) and the budget of the
    // wave's hardness, but leaves the height as built: not the top of the view.
    EXPECT_GE(own.spawnInterval(), 0.1f);
    EXPECT_LE(own.spawnInterval(), 1.0f);
    EXPECT_FLOAT_EQ(own.maxIdealHP_normal, kBudget - 0.2f * kBudget);
    EXPECT_EQ(own.YPos, 3.5f);
    EXPECT_EQ(own.Waves[0].Count, 2);
    EXPECT_EQ(own.spawnPosition,
              (std::vector<Vector3>{{ColumnX(1), 3.5f, 0}, {ColumnX(3), 3.5f, 0}}));
    boss->DestroyObj();
}

TEST_F(Block_Boss_WaveSpawnerTest, ItThrowsFromTheBossSpawnPointAndNeverFinishes) {
    Block_Boss* boss = StillBoss({ColumnX(3), 12, 0});
    Block_Boss_WaveSpawner& own = *boss->MySpawner;
    std::vector<State> states;
    engine::GameObject* listener = MakeObject("Listener");
    engine.Events().Subscribe<Data::SpawnEvent<BlockWave>>(listener,
                                                           [&](Data::SpawnEvent<BlockWave>& e) {
                                                               if (e.spawner == &own)
                                                                   states.push_back(e.CurrentState);
                                                           });

    own.StartSpawner();
    ASSERT_TRUE(engine.StepUntil([&] { return own.SpawnedObjects().size() == 2; }, 600));
    std::vector<Block*> thrown = Thrown(boss);
    const Vector3 throwPoint = boss->SpawnPos->Position();
    EXPECT_NEAR(throwPoint.x, ColumnX(3), 1e-4f);
    EXPECT_LT(throwPoint.y, 12) << "under the boss";
    for (Block* block : thrown) {
        EXPECT_EQ(block->startPos, throwPoint);
        EXPECT_EQ(block->endPos, (Vector3{throwPoint.x, kFinishY, 0}));
        EXPECT_EQ(block->spawner(), &own);
        EXPECT_TRUE(block->isMoving);
    }
    // Two a phase: it waits for the field to clear, without moving on to another wave.
    engine.StepFrames(30);
    EXPECT_EQ(own.CurrentState(), State::Check);
    EXPECT_EQ(own.currentWave_index, 0);

    // A new phase keeps the blocks still on the field.
    own.StartSpawner();
    engine.StepFrames(1);
    EXPECT_EQ(own.SpawnedObjects().size(), 2u);
    EXPECT_EQ(own.CurrentWave().Count, 2);

    // Driven for a long time and cleared often, it rolls from wave to wave but never ends.
    for (int i = 0; i < 20; ++i) {
        ShootThrown(boss);
        engine.StepSeconds(1.5);
    }
    EXPECT_EQ(own.currentWave_index, 0);
    for (State state : states) EXPECT_NE(state, State::Finish);
    EXPECT_GT(std::count(states.begin(), states.end(), State::Spawning), 5);
    ShootThrown(boss);
}

}  // namespace
