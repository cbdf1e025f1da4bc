/*
 * Checks how falling blocks take hits, change colour, slow down, explode, pause, reach the finish
 * line and return to their pools. Most tests place a block through the fixture, act on it
 * directly, step the engine's clock by a set time, then read the block, the score, the destroyed
 * count and the pool counts. Score, play state and pools are shared by the cases of a looped test,
 * so loops reset them, take a fresh baseline or hand blocks back. Effects stay out of their pool
 * until enough time has been stepped, which is why effect counts are compared with a baseline.
 */
#include "play/Block.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/TextLabel.h"
#include "play/BlockTutorial.h"
#include "play/Block_Bomb.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/SpawnHelper.h"
#include "support/BlockField.h"

namespace {

using engine::Color;
using engine::Vector3;
using Type = Data::BlockType;

// (255, 69, 69) and (83, 220, 0), as bytes of full scale.
constexpr Color kMax = Color::FromBytes(255, 69, 69);
constexpr Color kMin = Color::FromBytes(83, 220, 0);

class BlockTest : public blocktest::PlayingField {
protected:
    // A block of that kind falling from (x, y) to the finish line, as a spawner places one.
    Block* Place(Type type, float hp, float x, float y = 5, float duration = 12) {
        // Start and end share the same x, so the block falls straight down. A null result is
        // reported with EXPECT because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        Block* block = SpawnHelper::NewBlock(hp, type, {x, y, 0}, {x, kFinishY, 0}, duration);
        EXPECT_NE(block, nullptr);
        // The spawner is attached before the block moves. A pooled block destroyed without one
        // logs an error and adds nothing to the score.
        block->spawner(spawner.get());
        block->Move();
        return block;
    }

    static std::string Label(const Block* block) { return block->text->Text(); }
    int IdleDeathEffects() { return engine.Pools().IdleCount(pool->BlockDeathVFX.Get()); }
    // Idle minus total instances gives 0 when every explosion is back in the pool and -n while n
    // are showing. The result does not depend on the pool's size, so it stays valid if the pool
    // grows.
    int IdleExplosions() {
        return engine.Pools().IdleCount(pool->ExplosionVFX.Get()) -
               engine.Pools().InstanceCount(pool->ExplosionVFX.Get());
    }
};

// The limit is tested from both sides. From 5 points, a hit of 4.51 leaves 0.49 and destroys the
// block, while 4.5 leaves exactly 0.5 and the block survives with "1" on its label. The score
// gained is the block's full 5 points, not the size of the hit, so the hit of 7 also scores 5.
TEST_F(BlockTest, AHitDestroysTheBlockOnlyWhenLessThanHalfAPointIsLeft) {
    struct Case {
        float hit;
        bool destroyed;
        const char* label;
    };
    const Case cases[] = {
        {4.51f, true, "0"},  // 0.49 left
        {4.5f, false, "1"},  // 0.5 left
        {3, false, "2"},
        {7, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        data->Score = 0;
        play->destroyedBlocks = 0;
        // Taken anew for each case, because no time is stepped here and the effects of earlier
        // cases are still out of the pool.
        const int idleEffects = IdleDeathEffects();
        Block* block = Place(Type::Normal, 5, 0);
        ASSERT_EQ(Label(block), "5");

        block->GetHit(c.hit);
        EXPECT_EQ(Label(block), c.label);
        EXPECT_EQ(block->isDestroyed, c.destroyed);
        EXPECT_EQ(block->gameObject()->ActiveSelf(), !c.destroyed);
        EXPECT_EQ(data->Score, c.destroyed ? 5 : 0);
        EXPECT_EQ(play->destroyedBlocks, c.destroyed ? 1 : 0);
        EXPECT_EQ(IdleDeathEffects(), idleEffects - (c.destroyed ? 1 : 0));
        if (c.destroyed) {
            EXPECT_EQ(block->currentHP(), 0);
            EXPECT_FALSE(engine.Pools().IsLent(block->gameObject()));
        } else {
            // A survivor goes back by hand, so that no case leaves its block on the field for the
            // next one.
            block->DestroyObj();
        }
    }
}

TEST_F(BlockTest, HitsOutsidePlayAndOnADestroyedBlockChangeNothing) {
    Block* block = Place(Type::Normal, 3, 0);
    Game_Manager::IsPlaying = false;
    block->GetHit(2);
    EXPECT_EQ(block->currentHP(), 3);

    Game_Manager::IsPlaying = true;
    block->GetHit(3);
    // An assertion, because the late hit below only tests something if the block is already
    // destroyed.
    ASSERT_TRUE(block->isDestroyed);
    // Still the same object, now idle in its pool: a late bullet must not score it again.
    block->GetHit(3);
    EXPECT_EQ(data->Score, 3);
    EXPECT_EQ(play->destroyedBlocks, 1);
}

// The samples fall at 0.25, 0.45 and 0.55 s after the hit: still held at half speed, on the way
// back, and fully restored with the routine ended.
TEST_F(BlockTest, ASurvivingHitHalvesTheSpeedHoldsItAndRestoresIt) {
    Block* block = Place(Type::Normal, 50, 0);
    block->GetHit(1);
    EXPECT_TRUE(block->lerpRoutine.IsRunning());
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(block->tween.TimeScale(), 0.5f) << "held at half speed";
    engine.StepSeconds(0.2);
    EXPECT_GT(block->tween.TimeScale(), 0.5f);
    EXPECT_LT(block->tween.TimeScale(), 1.0f) << "coming back";
    engine.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(block->tween.TimeScale(), 1.0f);
    EXPECT_FALSE(block->lerpRoutine.IsRunning());
    EXPECT_FLOAT_EQ(block->timeScale, 1.0f);
}

// Hits land at 0, 0.15 and 0.3 s, each while the slow-down before it is still running. A hit that
// took the already halved speed as the one to return to would leave the block slow for good; the
// final check for 1.0 rules that out.
TEST_F(BlockTest, ThreeQuickHitsEndAtFullSpeed) {
    Block* block = Place(Type::Normal, 50, 0);
    for (int i = 0; i < 3; ++i) {
        block->GetHit(1);
        engine.StepSeconds(0.15);
        EXPECT_LT(block->tween.TimeScale(), 1.0f) << "hit " << i;
    }
    // The last slow-down ends 0.5 s after the last hit.
    engine.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(block->tween.TimeScale(), 1.0f);
    EXPECT_EQ(Label(block), "47");
}

// The hit halves the speed in force: 0.4 becomes 0.2. The return then aims at the latest speed set
// from outside, so it ends at 0.4 if the freeze lasts and at 1 if it was lifted during the hold.
TEST_F(BlockTest, AHitDuringAFreezeSlowsFromTheFrozenSpeedAndTheLatestSpeedWins) {
    struct Case {
        const char* what;
        bool unfreezeMidway;
        float finalScale;
    };
    const Case cases[] = {
        {"freeze lasts", false, 0.4f},
        {"freeze ends during the hold", true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block* block = Place(Type::Normal, 50, 0);
        block->SetTweenTimeScale(0.4f);  // what the freeze does to each block
        block->GetHit(1);
        engine.StepSeconds(0.2);
        EXPECT_FLOAT_EQ(block->tween.TimeScale(), 0.2f);
        if (c.unfreezeMidway) block->SetTweenTimeScale(1);
        // This brings the time since the hit to 0.55 s, just past the 0.5 s a slow-down takes.
        engine.StepSeconds(0.35);
        EXPECT_FLOAT_EQ(block->tween.TimeScale(), c.finalScale);
        block->DestroyObj();
    }
}

// The colour is a linear mix from kMin to kMax by points over scale, capped at full. With 5 points
// on a scale of 10, red is 83 + (255 - 83) * 0.5 = 169 of 255. Normal blocks use the normal scale;
// the fast, bomb and long rows use the fast one.
TEST_F(BlockTest, TheColourFollowsTheHitPointsOnTheScaleOfTheKind) {
    struct Case {
        const char* what;
        Type templateKind;
        std::optional<Type> forcedKind;
        float normalScale, fastScale, hp;
        std::optional<Color> exact;
        float t;  // used when no exact colour is given
    };
    const Case cases[] = {
        {"normal at its scale", Type::Normal, {}, 10, 100, 10, kMax, 0},
        {"normal above its scale", Type::Normal, {}, 10, 100, 25, kMax, 0},
        {"normal at half", Type::Normal, {}, 10, 100, 5, {}, 0.5f},
        {"normal at zero", Type::Normal, {}, 10, 100, 0, kMin, 0},
        {"normal ignores the fast scale", Type::Normal, {}, 100, 10, 10, {}, 0.1f},
        {"fast", Type::Normal, Type::Fast, 100, 10, 10, kMax, 0},
        {"bomb", Type::Bomb, {}, 100, 10, 10, kMax, 0},
        {"long", Type::Long, {}, 100, 10, 5, {}, 0.5f},
        // Before any play (and in the tutorial) the scales are 0: fully red, never 0 / 0.
        {"no scale yet", Type::Normal, {}, 0, 0, 3, kMax, 0},
        {"no scale and no points", Type::Long, {}, 0, 0, 0, kMax, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both scales are static and outlive a row, so each row sets both. The two values differ
        // in most rows, so using the wrong scale would show as a wrong colour.
        DataController::max_normalBlock_hp = c.normalScale;
        DataController::max_fastBlock_hp = c.fastScale;
        Block* block = Place(c.templateKind, 1, 0);
        // Fast blocks come from the same template as normal ones, so the kind is switched on the
        // placed block. It must happen before SetHP, which picks the scale by kind.
        if (c.forcedKind) block->blockType = *c.forcedKind;
        block->SetHP(c.hp);
        const Color got = block->modelSp->color;
        if (c.exact) {
            EXPECT_EQ(got, *c.exact);
        } else {
            const Color want = kMin + (kMax - kMin) * c.t;
            EXPECT_NEAR(got.r, want.r, 1e-5);
            EXPECT_NEAR(got.g, want.g, 1e-5);
            EXPECT_NEAR(got.b, want.b, 1e-5);
            EXPECT_NEAR(got.a, want.a, 1e-5);
        }
        block->DestroyObj();
    }
}

TEST_F(BlockTest, TheTemplatesCarryTheirKindAndParts) {
    struct Case {
        Type kind;
        engine::GameObject* prefab;
        bool bomb;
    };
    const Case cases[] = {
        {Type::Normal, pool->Block.Get(), false},
        {Type::Bomb, pool->BlockBomb.Get(), true},
        {Type::Long, pool->BlockLong.Get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Data::ToString(c.kind));
        const Block* block = c.prefab->GetComponent<Block>();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->blockType, c.kind);
        // The cast checks the actual class and not just the stored kind: the bomb template must be
        // a Block_Bomb and the other two must not.
        EXPECT_EQ(dynamic_cast<const Block_Bomb*>(block) != nullptr, c.bomb);
        // Each clone tints and labels its own parts, not the template's.
        Block* clone = Place(c.kind, 4, 0);
        // A clone that still pointed at the template's parts would recolour and relabel the
        // template, and with it later clones.
        EXPECT_EQ(clone->modelSp->gameObject(), clone->gameObject());
        EXPECT_EQ(clone->text->gameObject()->transform()->Parent(), clone->transform());
        EXPECT_EQ(clone->fxHit->gameObject()->transform()->Parent(), clone->transform());
        EXPECT_EQ(clone->Hitable(), static_cast<IHitableObj*>(clone));
        EXPECT_EQ(clone->spawnable(), static_cast<ISpawnableObject*>(clone));
        EXPECT_EQ(Label(clone), "4");
        EXPECT_EQ(block->text->Text(), "") << "the template's label is untouched";
    }
}

// Bombs and their neighbours in one row, their real trigger areas found by the blast.
TEST_F(BlockTest, ABombHitsTheBlocksItsCircleTouchesWithHalfItsPoints) {
    struct Case {
        const char* what;
        float bombHP;
        float neighbourDx;
        bool playing;
        float neighbourLeft;
    };
    const Case cases[] = {
        {"9 deals 4", 9, 1.28f, true, 6},
        {"7 deals 3", 7, 1.28f, true, 7},
        {"1 deals 0", 1, 1.28f, true, 10},
        {"an edge inside the circle", 9, 2.45f, true, 6},
        {"an edge outside the circle", 9, 2.65f, true, 10},
        {"cleared outside play", 9, 1.28f, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->Score = 0;
        Game_Manager::IsPlaying = true;
        Block* bomb = Place(Type::Bomb, c.bombHP, 0);
        Block* neighbour = Place(Type::Normal, 10, c.neighbourDx);
        const int idleEffects = IdleDeathEffects();

        // Changed only after both blocks are placed, so the rows differ in how the bomb goes and
        // not in how the field was set up.
        Game_Manager::IsPlaying = c.playing;
        if (c.playing) {
            bomb->GetHit(c.bombHP);
        } else {
            bomb->DestroyObj();  // as the play controller's clearing does
        }
        EXPECT_FALSE(bomb->gameObject()->ActiveSelf());
        EXPECT_EQ(neighbour->currentHP(), c.neighbourLeft);
        EXPECT_EQ(data->Score, static_cast<int>(c.bombHP)) << "the bomb scores once";
        EXPECT_EQ(IdleDeathEffects(), idleEffects) << "a bomb shows its explosion only";
        EXPECT_EQ(IdleExplosions(), -1);
        engine.StepSeconds(1.05);
        EXPECT_EQ(IdleExplosions(), 0) << "the explosion goes back after a second";
        // Removed so that it cannot be caught in the next row's blast. Any points this adds are
        // cleared when the next row starts.
        neighbour->DestroyObj();
    }
}

// The first bomb deals 4, which destroys the second with its 3 points; that one deals 1 in turn.
// So left drops from 10 to 6 and right from 10 to 9. The score of 9 + 3 = 12 also shows that the
// first bomb, inside the second's circle, is not counted twice.
TEST_F(BlockTest, BombsSideBySideGoOffInAChainAndBothScore) {
    Block* first = Place(Type::Bomb, 9, 0);
    Block* second = Place(Type::Bomb, 3, 1.28f);
    // Reached by the first bomb only, by the second only, and by neither.
    Block* left = Place(Type::Normal, 10, -1.5f);
    Block* right = Place(Type::Normal, 10, 3.0f);
    Block* far = Place(Type::Normal, 10, 4.5f);

    first->GetHit(9);
    EXPECT_FALSE(first->gameObject()->ActiveSelf());
    EXPECT_FALSE(second->gameObject()->ActiveSelf());
    EXPECT_EQ(left->currentHP(), 6);
    EXPECT_EQ(Label(left), "6");
    EXPECT_EQ(right->currentHP(), 9);
    EXPECT_EQ(far->currentHP(), 10);
    EXPECT_EQ(data->Score, 12);
    EXPECT_EQ(play->destroyedBlocks, 2);
    EXPECT_EQ(IdleExplosions(), -2);
}

TEST_F(BlockTest, StoppingHoldsTheBlockWhileReachingTheEndLosesTheLevel) {
    struct Case {
        const char* what;
        bool stop;
    };
    // The stopped case comes first because the other one loses the level and leaves the game in
    // its Result state.
    for (const Case& c : {Case{"stopped", true}, Case{"reaching the end", false}}) {
        SCOPED_TRACE(c.what);
        levels->SetResult(Data::ResultType::None);
        Block* block = Place(Type::Normal, 5, 1.0f, 5, 1);
        engine.StepSeconds(0.5);
        const Vector3 halfway = block->transform()->Position();
        if (c.stop) block->Stop();
        // The fall lasts 1 s and half of it is done, so this second takes a block that was not
        // stopped well past its end.
        engine.StepSeconds(1);
        if (c.stop) {
            EXPECT_EQ(block->transform()->Position(), halfway);
            EXPECT_FALSE(block->FinishMove);
            EXPECT_EQ(levels->Result(), Data::ResultType::None);
            block->DestroyObj();
        } else {
            EXPECT_EQ(block->transform()->Position(), Vector3(1.0f, kFinishY, 0));
            EXPECT_TRUE(block->FinishMove);
            EXPECT_FALSE(block->isMoving);
            EXPECT_EQ(levels->Result(), Data::ResultType::Lose);
            EXPECT_EQ(manager->CurrentGameState(), Data::GameState::Result);
        }
    }
}

// The block moves for 0.5 + 0.5 = 1 s of its 2 s fall. If the paused second counted as well, the
// full 2 s would be used up and the block would be at its end instead of on its way.
TEST_F(BlockTest, PauseHoldsTheBlockAndContinueLetsItGoOn) {
    Block* block = Place(Type::Normal, 5, 0, 5, 2);
    engine.StepSeconds(0.5);
    block->Pause();
    const Vector3 held = block->transform()->Position();
    engine.StepSeconds(1);
    EXPECT_EQ(block->transform()->Position(), held);
    block->Continue();
    engine.StepSeconds(0.5);
    EXPECT_LT(block->transform()->Position().y, held.y);
    EXPECT_FALSE(block->FinishMove);
}

// All eleven deaths happen without a step between them, so no effect can return in time to be used
// again. The effect pool stops at 10 instances; the eleventh block goes without one but still adds
// its 2 points, giving 22.
TEST_F(BlockTest, TheEleventhDeathWithinThreeSecondsShowsNoEffectButStillScores) {
    std::vector<Block*> blocks;
    for (int i = 0; i < 11; ++i) blocks.push_back(Place(Type::Normal, 2, 0.1f * i));
    for (Block* block : blocks) block->GetHit(2);
    EXPECT_EQ(IdleDeathEffects(), 0);
    EXPECT_EQ(engine.Pools().InstanceCount(pool->BlockDeathVFX.Get()), 10);
    EXPECT_EQ(data->Score, 22);
    EXPECT_EQ(play->destroyedBlocks, 11);
    engine.StepSeconds(3.05);
    EXPECT_EQ(IdleDeathEffects(), 10);
}

TEST_F(BlockTest, ABlockWithoutASpawnerSaysSoAndStillGoesBack) {
    // Built without Place, which would attach a spawner.
    Block* block = SpawnHelper::NewBlock(2, Type::Normal, {0, 5, 0}, {0, kFinishY, 0}, 12);
    ASSERT_NE(block, nullptr);
    engine::LogCapture log;
    block->DestroyObj();
    EXPECT_TRUE(log.ContainsError("Block " + engine::Quoted(block->gameObject()->name) +
                                  " was destroyed without a spawner"))
        << block->gameObject()->name;
    EXPECT_FALSE(block->gameObject()->ActiveSelf());
    EXPECT_EQ(data->Score, 0);
}

// Points are rounded to a tenth, so 7.46 becomes 7.5 and 0.66 becomes 0.7. Very small values
// become 1 instead: 0.5 does, and so does 0.64, which would round to 0.6.
TEST_F(BlockTest, SpawnHelperMakesABlockOfOneOfTheKindsWithItsPathNotYetStarted) {
    struct Case {
        float hp;
        Type kinds;
        float expectedHP;
        engine::GameObject* prefab;
    };
    const Case cases[] = {
        {0.5f, Type::Normal, 1, pool->Block.Get()},
        {7.46f, Type::Normal, 7.5f, pool->Block.Get()},
        {0.64f, Type::Fast, 1, pool->Block.Get()},
        {0.66f, Type::Bomb, 0.7f, pool->BlockBomb.Get()},
        {12, Type::Long, 12, pool->BlockLong.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        // Read again for each row, since earlier rows keep their blocks and three of the rows draw
        // on the same pool.
        const int idle = engine.Pools().IdleCount(c.prefab);
        Block* block = SpawnHelper::NewBlock(c.hp, c.kinds, {1, 6, 0}, {1, -2, 0}, 12);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(engine.Pools().IdleCount(c.prefab), idle - 1) << "taken from its own pool";
        EXPECT_FLOAT_EQ(block->currentHP(), c.expectedHP);
        EXPECT_EQ(block->startPos, Vector3(1, 6, 0));
        EXPECT_EQ(block->endPos, Vector3(1, -2, 0));
        EXPECT_EQ(block->Duration, 12);
        EXPECT_FALSE(block->isMoving);
        // The path is already stored, but nothing moves until Move is called, so the block is
        // still at its start after five frames.
        engine.StepFrames(5);
        EXPECT_EQ(block->transform()->Position(), Vector3(1, 6, 0));
    }
}

// The tutorial's block is a scene object: it lives without a pool, a spawner or play.
class BlockTutorialTest : public blocktest::BlockField {};

TEST_F(BlockTutorialTest, OnePointShotOffInOrOutOfPlaySwitchesItOffWithoutScore) {
    engine::GameObject* object = MakeObject("Tutorial Block");
    engine::GameObject* labelObject = MakeObject("Label", object->transform());
    auto* tutorial = object->AddComponent<BlockTutorial>();
    // The label is assigned before the first frame is stepped; after that frame it must already
    // show the block's 1 point.
    tutorial->text = labelObject->AddComponent<engine::TextLabel>();
    engine.StepFrames(1);
    EXPECT_EQ(tutorial->FullHP(), 1);
    EXPECT_EQ(tutorial->text->Text(), "1");

    tutorial->SetMovement({0, kFinishY, 0}, 5);
    tutorial->Move();
    engine.StepSeconds(1);
    const int idleEffects = engine.Pools().IdleCount(pool->BlockDeathVFX.Get());
    engine::LogCapture log;
    tutorial->GetHit(1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(engine.Pools().IdleCount(pool->BlockDeathVFX.Get()), idleEffects - 1);
    EXPECT_EQ(data->Score, 0);
    EXPECT_EQ(play->destroyedBlocks, 0);
    // A pooled block without a spawner logs an error when destroyed; the tutorial's block has none
    // by design and must stay silent.
    EXPECT_TRUE(log.Lines().empty());
    // Stopped where it was shot: switched on again it does not go on falling.
    object->SetActive(true);
    // With the 1 s before the shot this makes 6 s, more than the 5 s fall, so a movement that had
    // survived the shot would have finished by now.
    engine.StepSeconds(5);
    EXPECT_FALSE(tutorial->FinishMove);
}

}  // namespace
