#include "content/Icons.h"
#include "play/Block_Boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/ObjectPool.h"
#include "spawning/Block_Boss_WaveSpawner.h"
#include "support/BossField.h"

namespace {

using bosstest::BossState;
using bosstest::Hardness;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60;

// What a long stretch of a fight looked like, frame by frame.
struct Move {
    Vector3 from;
    Vector3 to;
    float duration;
    int startFrame;
    int stopFrame = -1;
};

struct Stop {
    float x;
    float y;
    // Standing frames from the stop until the boss left Idle, and where it went.
    int standingFrames = -1;
    bool spawnPhase = false;
};

struct Phase {
    Vector3 throwPoint;
    int frames = -1;
    std::vector<Block*> thrown;
    std::vector<Vector3> thrownFrom;
    // Where the boss stood.
    float bossX = 0;
};

struct Fight {
    std::vector<Move> moves;
    std::vector<Stop> stops;
    std::vector<Phase> phases;
};

class Block_BossTest : public bosstest::BossField {
protected:
    // Steps the boss for `seconds` and notes its moves, stops and spawn phases. The blocks of a
    // spawn phase are shot down when it ends, so they never reach the finish line and each phase
    // starts with none on the field.
    Fight Watch(Block_Boss* boss, double seconds) {
        Fight fight;
        const int frames = static_cast<int>(seconds * 60);
        int stopFrame = -1;
        int phaseFrame = -1;
        for (int frame = 0; frame < frames; ++frame) {
            const BossState before = boss->currentState;
            const bool wasMoving = boss->isMoving;
            const Vector3 from = boss->transform()->Position();
            engine.StepFrames(1);
            const BossState after = boss->currentState;

            if (before == BossState::Move && !wasMoving) {
                fight.moves.push_back({from, boss->endPos, boss->Duration, frame});
            }
            // A move ends only through its completion, which is the way back to Idle.
            if (before == BossState::Move && after == BossState::Idle) {
                const Vector3 at = boss->transform()->Position();
                fight.stops.push_back({at.x, at.y});
                if (!fight.moves.empty()) fight.moves.back().stopFrame = frame;
                stopFrame = frame;
            }
            if (before == BossState::Idle && after != BossState::Idle && !fight.stops.empty()) {
                fight.stops.back().standingFrames = frame - stopFrame;
                fight.stops.back().spawnPhase = after == BossState::Spawn;
            }
            if (before != BossState::Spawn && after == BossState::Spawn) {
                fight.phases.push_back(
                    {boss->ThrowPoint(), -1, {}, {}, boss->transform()->Position().x});
                phaseFrame = frame;
            }
            if (before == BossState::Spawn && after != BossState::Spawn) {
                Phase& phase = fight.phases.back();
                phase.frames = frame - phaseFrame;
                phase.thrown = Thrown(boss);
                for (Block* block : phase.thrown) phase.thrownFrom.push_back(block->startPos);
                ShootThrown(boss);
            }
        }
        return fight;
    }

    // Steps until a spawn phase has thrown `count` blocks that are still on the field. The
    // throws of earlier phases are shot down as each phase ends, before they reach the finish
    // line.
    bool RunUntilAPhaseHasThrown(Block_Boss* boss, size_t count) {
        for (int frame = 0; frame < 60 * 300; ++frame) {
            const BossState before = boss->currentState;
            engine.StepFrames(1);
            if (boss->currentState == BossState::Spawn && Thrown(boss).size() >= count) return true;
            if (before == BossState::Spawn && boss->currentState != BossState::Spawn) {
                ShootThrown(boss);
            }
        }
        return false;
    }

    bool IsColumnOf(float x, const std::vector<int>& columns) const {
        return std::any_of(columns.begin(), columns.end(),
                           [&](int c) { return std::abs(ColumnX(c) - x) < 1e-4f; });
    }

    // Every stop is over a column of the level, at the boss's height, waits its Idle_interval
    // of standing time, and is followed by a spawn phase exactly when it is a spawn column.
    // Every move takes its distance over Boss_Speed.
    void ExpectTheRhythm(const Block_Boss* boss, const Fight& fight,
                         const std::vector<int>& spawnColumns, int width) {
        std::vector<int> all;
        for (int c = 0; c < width; ++c) all.push_back(c);
        const int idleFrames = static_cast<int>(std::lround(boss->Idle_interval * 60));
        for (size_t i = 0; i < fight.stops.size(); ++i) {
            const Stop& stop = fight.stops[i];
            SCOPED_TRACE("stop " + std::to_string(i));
            EXPECT_TRUE(IsColumnOf(stop.x, all)) << stop.x;
            EXPECT_FLOAT_EQ(stop.y, boss->YPos);
            if (stop.standingFrames < 0) continue;  // the watch ended first
            EXPECT_GE(stop.standingFrames, idleFrames);
            EXPECT_LE(stop.standingFrames, idleFrames + 2);
            EXPECT_EQ(stop.spawnPhase, IsColumnOf(stop.x, spawnColumns)) << stop.x;
        }
        // A stop repeats the one before only on a lone spawn column: a hiding column is never
        // used twice in a row, and with two spawn columns or more the boss changes column.
        for (size_t i = 1; i < fight.stops.size(); ++i) {
            if (fight.stops[i].x != fight.stops[i - 1].x) continue;
            EXPECT_EQ(spawnColumns.size(), 1u) << "stop " << i;
            EXPECT_TRUE(IsColumnOf(fight.stops[i].x, spawnColumns)) << "stop " << i;
        }
        for (const Move& move : fight.moves) {
            EXPECT_NEAR(move.duration, Vector3::Distance(move.from, move.to) / 2, 1e-4f);
            if (move.stopFrame < 0) continue;
            EXPECT_NEAR((move.stopFrame - move.startFrame) * kFrame, move.duration, 2.5f * kFrame);
        }
        const int phaseFrames = static_cast<int>(std::lround(boss->spawn_interval * 60));
        for (const Phase& phase : fight.phases) {
            if (phase.frames < 0) continue;
            EXPECT_GE(phase.frames, phaseFrames);
            EXPECT_LE(phase.frames, phaseFrames + 2);
            // Nothing was on the field at its start: the first throw comes at once, a second
            // may follow, and then the spawner waits for the field to clear.
            EXPECT_GE(phase.thrown.size(), 1u);
            EXPECT_LE(phase.thrown.size(), 2u);
            EXPECT_TRUE(IsColumnOf(phase.throwPoint.x, spawnColumns));
            EXPECT_LT(phase.throwPoint.y, boss->YPos) << "thrown from under the boss";
            for (size_t t = 0; t < phase.thrown.size(); ++t) {
                EXPECT_EQ(phase.thrownFrom[t], phase.throwPoint);
                EXPECT_EQ(phase.thrown[t]->endPos.y, kFinishY);
            }
        }
    }
};

TEST_F(Block_BossTest, AnEasyBossLeavesIdleInItsFirstFrameAndSetsOffInItsSecond) {
    Block_Boss* boss = TakeBoss(5, {1, 3}, Hardness::Easy);
    EXPECT_EQ(boss->currentState, BossState::Idle);
    EXPECT_FLOAT_EQ(boss->timer, boss->Idle_interval);
    EXPECT_FLOAT_EQ(boss->YPos, play->TopRightPoint().y - boss->transform()->LocalScale().y);
    ASSERT_EQ(boss->toSpawnPoints.size(), 2u);
    EXPECT_EQ(boss->toSpawnPoints[0], (Vector3{ColumnX(1), boss->YPos, 0}));
    EXPECT_EQ(boss->toSpawnPoints[1], (Vector3{ColumnX(3), boss->YPos, 0}));
    ASSERT_EQ(boss->toHidePoints.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boss->toHidePoints[static_cast<size_t>(i)],
                  (Vector3{ColumnX(2 * i), boss->YPos, 0}));
    }

    engine.StepFrames(1);
    EXPECT_EQ(boss->currentState, BossState::Move);
    EXPECT_EQ(boss->previousState, BossState::Idle);
    EXPECT_FALSE(boss->isMoving);

    const Vector3 from = boss->transform()->Position();
    engine.StepFrames(1);
    EXPECT_TRUE(boss->isMoving);
    EXPECT_EQ(boss->timer, 0) << "moving time does not count";
    EXPECT_NEAR(boss->Duration, Vector3::Distance(from, boss->endPos) / 2, 1e-5f);
    EXPECT_TRUE(IsColumnOf(boss->endPos.x, {0, 1, 2, 3, 4}));
    EXPECT_EQ(boss->endPos.y, boss->YPos);
    // A hiding column unless the one-in-five draw sent it to a spawn column.
    EXPECT_EQ(IsColumnOf(boss->endPos.x, {1, 3}), boss->WannaSpawn);
}

TEST_F(Block_BossTest, AnEasyBossOverFiveColumnsHidesWaitsAndThrowsFromItsSpawnColumns) {
    Block_Boss* boss = TakeBoss(5, {1, 3}, Hardness::Easy);
    const Fight fight = Watch(boss, 300);
    ASSERT_GE(fight.stops.size(), 60u);
    ExpectTheRhythm(boss, fight, {1, 3}, 5);

    int spawnStops = 0;
    for (const Stop& stop : fight.stops) spawnStops += IsColumnOf(stop.x, {1, 3});
    // One stop in five on average goes to a spawn column.
    const double share = static_cast<double>(spawnStops) / static_cast<double>(fight.stops.size());
    EXPECT_GT(share, 0.1);
    EXPECT_LT(share, 0.3);
    EXPECT_GE(fight.phases.size(), 5u);
    // The phases threw blocks that were shot down and scored like any other.
    int scored = 0;
    for (const Phase& phase : fight.phases) scored += static_cast<int>(phase.thrown.size());
    EXPECT_EQ(play->destroyedBlocks, scored);
}

TEST_F(Block_BossTest, ColumnLayoutsDecideWhereTheBossHidesAndWhereItThrows) {
    struct Case {
        const char* name;
        int width;
        std::vector<int> spawnColumns;
        size_t hidePoints;
    };
    const Case cases[] = {
        // No hiding place: only spawn columns, another one each time, a phase after each stop.
        {"all columns spawn", 3, {0, 1, 2}, 0},
        // It stays on its one column and throws after every wait.
        {"one column", 1, {0}, 0},
        // Its one hiding place cannot be used twice in a row: it alternates.
        {"one hiding column", 2, {0}, 1},
        {"one spawn column among five", 5, {2}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block_Boss* boss = TakeBoss(c.width, c.spawnColumns, Hardness::Medium);
        EXPECT_EQ(boss->toHidePoints.size(), c.hidePoints);
        const Fight fight = Watch(boss, 90);
        ASSERT_GE(fight.stops.size(), 10u);
        ExpectTheRhythm(boss, fight, c.spawnColumns, c.width);
        if (c.hidePoints == 0) {
            for (const Stop& stop : fight.stops) {
                if (stop.standingFrames >= 0) {
                    EXPECT_TRUE(stop.spawnPhase);
                }
            }
        }
        boss->DestroyObj();
    }
}

TEST_F(Block_BossTest, PauseAndContinueDuringASpawnPhaseReturnToItWithItsSpawnerRunning) {
    SetLevel(5, {BossWave({1, 3})});
    Block_Boss* boss = StartFight();
    ASSERT_NE(boss, nullptr);
    // Into a spawn phase that has thrown its first block.
    ASSERT_TRUE(RunUntilAPhaseHasThrown(boss, 1));
    Block* thrown = Thrown(boss).front();

    engine::LogCapture log;
    spawner->PauseSpawner();
    engine.StepFrames(2);
    EXPECT_EQ(boss->currentState, BossState::Pause);
    EXPECT_EQ(boss->cachedState, BossState::Spawn);
    EXPECT_TRUE(boss->isPaused);
    EXPECT_EQ(log.Count("On Pasue"), 1);
    EXPECT_EQ(boss->MySpawner->CurrentState(), Data::SpawnerState::Pause);
    EXPECT_TRUE(boss->MySpawner->IsPaused()) << "its throws are paused by its own spawner";
    const Data::SpawnerState running = boss->MySpawner->PreviousState();

    // A long pause: the thrown block holds still, and no more come.
    const Vector3 held = thrown->transform()->Position();
    const size_t count = Thrown(boss).size();
    engine.StepSeconds(4);
    EXPECT_EQ(thrown->transform()->Position(), held);
    EXPECT_EQ(Thrown(boss).size(), count);
    EXPECT_EQ(log.Count("On Pasue"), 1) << "said once per pause";

    spawner->ContinueSpawner(0);
    engine.StepFrames(1);
    // The level's spawner continued the boss in this frame; the boss's own step follows.
    if (boss->currentState == BossState::Continue) engine.StepFrames(1);
    EXPECT_EQ(log.Count("On Continue"), 1);
    EXPECT_FALSE(boss->isPaused);
    EXPECT_EQ(boss->previousState, BossState::Continue);
    EXPECT_FALSE(boss->MySpawner->IsPaused());
    EXPECT_EQ(boss->MySpawner->CurrentState(), running);
    engine.StepFrames(1);
    EXPECT_NE(thrown->transform()->Position(), held) << "the thrown block falls again";
    // The standing time of the pause counted: the phase is over right after the continue.
    EXPECT_EQ(boss->currentState, BossState::Move);
}

TEST_F(Block_BossTest, APauseDuringAMoveHoldsItAndTheMoveGoesOnAfterTheContinue) {
    SetLevel(5, {BossWave({1, 3})});
    Block_Boss* boss = StartFight();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(engine.StepUntil([&] { return boss->isMoving; }, 10));
    const Vector3 target = boss->endPos;

    spawner->PauseSpawner();
    engine.StepFrames(2);
    ASSERT_EQ(boss->currentState, BossState::Pause);
    EXPECT_EQ(boss->cachedState, BossState::Move);
    const Vector3 held = boss->transform()->Position();
    const float timer = boss->timer;
    engine.StepSeconds(3);
    EXPECT_EQ(boss->transform()->Position(), held);
    EXPECT_EQ(boss->timer, timer) << "a paused move is still a move";

    spawner->ContinueSpawner(0);
    ASSERT_TRUE(engine.StepUntil([&] { return boss->currentState == BossState::Idle; }, 600));
    EXPECT_EQ(boss->transform()->Position(), target);
    EXPECT_EQ(boss->previousState, BossState::Move);
}

TEST_F(Block_BossTest, ASecondPauseBeforeTheContinueStillReturnsToWhereTheFirstLeft) {
    Block_Boss* boss = TakeBoss(5, {1, 3}, Hardness::Easy);
    engine.StepFrames(1);
    ASSERT_EQ(boss->currentState, BossState::Move);
    boss->Pause();
    boss->Pause();
    engine.StepFrames(1);
    boss->Continue();
    boss->Pause();
    boss->Continue();
    engine.StepFrames(1);
    EXPECT_EQ(boss->currentState, BossState::Move);
    EXPECT_FALSE(boss->isPaused);
    // A continue without a pause changes nothing.
    boss->Continue();
    EXPECT_EQ(boss->currentState, BossState::Move);
}

TEST_F(Block_BossTest, DeathTakesBackTheThrownBlocksUnscoredAndScoresTheBossOnce) {
    SetLevel(5, {BossWave({1, 3})});
    Block_Boss* boss = StartFight();
    ASSERT_NE(boss, nullptr);
    const int bossPoints = boss->FullHP();
    EXPECT_EQ(bossPoints, 400) << "four times the Normal budget of 100";
    ASSERT_TRUE(RunUntilAPhaseHasThrown(boss, 2));
    const int score = data->Score;
    const int destroyed = play->destroyedBlocks;

    // A thrown block shot down scores like any block.
    std::vector<Block*> thrown = Thrown(boss);
    const int firstPoints = thrown[0]->FullHP();
    thrown[0]->GetHit(thrown[0]->currentHP() + 1);
    EXPECT_EQ(data->Score, score + firstPoints);
    EXPECT_EQ(play->destroyedBlocks, destroyed + 1);
    engine::GameObject* left = thrown[1]->gameObject();
    ASSERT_TRUE(engine.Pools().IsLent(left));

    const int idleBossEffects = engine.Pools().IdleCount(pool->BossDeathVFX.Get());
    boss->GetHit(boss->currentHP());
    EXPECT_FALSE(engine.Pools().IsLent(left)) << "the thrown block went back";
    EXPECT_FALSE(engine.Pools().IsLent(boss->gameObject()));
    EXPECT_EQ(data->Score, score + firstPoints + bossPoints);
    EXPECT_EQ(play->destroyedBlocks, destroyed + 2);
    EXPECT_EQ(boss->MySpawner->CurrentState(), Data::SpawnerState::ForceEnd);
    EXPECT_EQ(boss->currentState, BossState::Stop);
    EXPECT_EQ(engine.Pools().IdleCount(pool->BossDeathVFX.Get()), idleBossEffects - 1);
    EXPECT_TRUE(spawner->SpawnedObjects().empty());

    // The boss was the wave: the level's spawner finishes, and nothing scores again.
    ASSERT_TRUE(engine.StepUntil(
        [&] { return spawner->CurrentState() == Data::SpawnerState::Finish; }, 10));
    engine.StepSeconds(3.5);
    EXPECT_EQ(data->Score, score + firstPoints + bossPoints);
    EXPECT_EQ(engine.Pools().IdleCount(pool->BossDeathVFX.Get()), idleBossEffects);
}

TEST_F(Block_BossTest, EndingTheLevelsSpawnerTakesBackTheBossAndItsThrowsUnscored) {
    SetLevel(5, {BossWave({1, 3})});
    Block_Boss* boss = StartFight();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(RunUntilAPhaseHasThrown(boss, 1));
    engine::GameObject* thrown = Thrown(boss).front()->gameObject();
    const int score = data->Score;

    spawner->ForceEndSpawner();
    EXPECT_FALSE(engine.Pools().IsLent(boss->gameObject()));
    EXPECT_FALSE(engine.Pools().IsLent(thrown));
    EXPECT_EQ(boss->MySpawner->CurrentState(), Data::SpawnerState::ForceEnd);
    EXPECT_EQ(data->Score, score);
}

TEST_F(Block_BossTest, ASecondBossFightUsesOnlyTheColumnsOfItsOwnWaveAndLevel) {
    auto expectFight = [&](const Block_Boss* boss, const std::vector<int>& spawnColumns,
                           const std::vector<int>& hideColumns, Hardness hardness) {
        SCOPED_TRACE(Data::ToString(hardness));
        ASSERT_EQ(boss->toSpawnPoints.size(), spawnColumns.size());
        for (size_t i = 0; i < spawnColumns.size(); ++i) {
            EXPECT_EQ(boss->toSpawnPoints[i], (Vector3{ColumnX(spawnColumns[i]), boss->YPos, 0}));
        }
        ASSERT_EQ(boss->toHidePoints.size(), hideColumns.size());
        for (size_t i = 0; i < hideColumns.size(); ++i) {
            EXPECT_EQ(boss->toHidePoints[i], (Vector3{ColumnX(hideColumns[i]), boss->YPos, 0}));
        }
        ASSERT_TRUE(boss->MySpawner);
        EXPECT_EQ(boss->MySpawner->Waves.front().SpawnPoints, spawnColumns);
        EXPECT_EQ(boss->MySpawner->Waves.front().HardnessLevel, hardness);
        EXPECT_TRUE(boss->MySpawner->SpawnedObjects().empty());
        EXPECT_FALSE(boss->WannaSpawn);
        EXPECT_FALSE(boss->isPaused);
        EXPECT_EQ(boss->currentState, BossState::Idle);
    };

    // Two boss waves in one level: the second boss comes once the first is down.
    SetLevel(5, {BossWave({1, 3}), BossWave({0, 4}, Hardness::Hard)});
    Block_Boss* first = StartFight();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RunUntilAPhaseHasThrown(first, 1));
    first->GetHit(first->currentHP());
    Block_Boss* second = nullptr;
    ASSERT_TRUE(engine.StepUntil([&] { return (second = LentBoss()) != nullptr; }, 120));
    EXPECT_EQ(second, first) << "the one pooled boss, set up afresh";
    EXPECT_EQ(second->FullHP(), 4 * 100) << "the budget stays the first wave's";
    expectFight(second, {0, 4}, {1, 2, 3}, Hardness::Hard);

    // A later, narrower level.
    spawner->ForceEndSpawner();
    SetLevel(3, {BossWave({2}, Hardness::UltraHard)});
    Block_Boss* third = StartFight();
    ASSERT_NE(third, nullptr);
    expectFight(third, {2}, {0, 1}, Hardness::UltraHard);
    // Its throws come from its own spawn column of the new level.
    ASSERT_TRUE(RunUntilAPhaseHasThrown(third, 1));
    EXPECT_NEAR(Thrown(third).front()->startPos.x, ColumnX(2), 1e-4f);
}

TEST_F(Block_BossTest, OverAFieldAsWideAsTheViewTheWholeBossShowsAndThrowsDownItsColumns) {
    // Seven columns fill the view from edge to edge; the boss is two blocks wide. Both edge
    // columns are spawn columns, so stops over them come often.
    const std::vector<int> spawnColumns{0, 6};
    Block_Boss* boss = TakeBoss(7, spawnColumns, Hardness::Easy);
    const float left = play->TopLeftPoint().x;
    const float right = play->TopRightPoint().x;
    ASSERT_LT(ColumnX(0) - boss->transform()->LocalScale().x / 2, left + 0.5f)
        << "the field does not reach the view's edge: nothing to show";
    const auto* box = boss->gameObject()->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const float half = box->size.x * boss->transform()->LocalScale().x / 2;

    const Fight fight = Watch(boss, 240);
    ASSERT_GE(fight.stops.size(), 30u);
    for (size_t i = 0; i < fight.stops.size(); ++i) {
        SCOPED_TRACE("stop " + std::to_string(i));
        EXPECT_GE(fight.stops[i].x - half, left - 1e-4f);
        EXPECT_LE(fight.stops[i].x + half, right + 1e-4f);
    }
    // Every throw falls down a spawn column's own lane, from under the boss, and both edge
    // columns get theirs.
    std::vector<bool> used(spawnColumns.size(), false);
    ASSERT_GE(fight.phases.size(), 4u);
    for (const Phase& phase : fight.phases) {
        ASSERT_TRUE(IsColumnOf(phase.throwPoint.x, spawnColumns)) << phase.throwPoint.x;
        for (size_t c = 0; c < spawnColumns.size(); ++c)
            used[c] = used[c] || std::abs(ColumnX(spawnColumns[c]) - phase.throwPoint.x) < 1e-4f;
        for (const Vector3& from : phase.thrownFrom) EXPECT_EQ(from, phase.throwPoint);
        // The boss's body stands over the lane it throws down.
        EXPECT_LT(std::abs(phase.throwPoint.x - phase.bossX), half);
    }
    EXPECT_TRUE(used[0] && used[1]);
    // A field narrower than the view keeps its stops on the columns' centres.
    Block_Boss* narrow = TakeBoss(5, {0, 4}, Hardness::Easy);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(narrow->toSpawnPoints[i].x, ColumnX(i == 0 ? 0 : 4));
    }
}

TEST_F(Block_BossTest, TheHardnessSetsTheWaitsTheSpawnPhaseAndTheFace) {
    struct Case {
        Hardness hardness;
        float idle;
        float spawn;
        engine::IconKind face;
    };
    const Case cases[] = {
        {Hardness::Easy, 1.5f, 1.5f, Icons::BossFaceCalm},
        {Hardness::Medium, 1.25f, 1.75f, Icons::BossFaceAngry},
        {Hardness::Hard, 1.0f, 2.5f, Icons::BossFaceHurt},
        {Hardness::UltraHard, 0.5f, 2.5f, Icons::BossFaceDefeated},
        // Unknown: the waits stay as they were (UltraHard's), the face is the easy one.
        {static_cast<Hardness>(9), 0.5f, 2.5f, Icons::BossFaceCalm},
    };
    Block_Boss* boss = TakeBoss(5, {1, 3}, Hardness::Easy);
    ASSERT_NE(boss->face.Get(), nullptr);
    EXPECT_EQ(boss->face->gameObject()->transform()->Parent(), boss->transform())
        << "the clone shows its own face, not the template's";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.hardness));
        boss->SetBossHardness(c.hardness);
        EXPECT_EQ(boss->Idle_interval, c.idle);
        EXPECT_EQ(boss->spawn_interval, c.spawn);
        EXPECT_EQ(boss->face->icon, c.face);
    }
}

}  // namespace
