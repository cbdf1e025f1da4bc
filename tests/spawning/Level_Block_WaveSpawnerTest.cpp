/*
 * Drives a level's block spawner through simulated frames and checks what it makes: wave sizes,
 * hit points, captions, spawn positions, fall times, freezing and forced ends. A test first fills
 * in the level's records, then builds the spawner from them, starts it and steps the engine, and a
 * driver component passes each frame on to the spawner. Budgets live in static balance values, so
 * a test sets them before it starts the spawner. Blocks are read back through the spawner's own
 * list of spawned objects. Random choices are checked by repeating them and accepting a wide range
 * of counts.
 */
#include "spawning/Level_Block_WaveSpawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/ObjectPool.h"
#include "game/Helper.h"
#include "play/Block.h"
#include "play/Block_Bomb.h"
#include "play/Block_Boss.h"
#include "support/BlockField.h"

namespace {

using State = Data::SpawnerState;
using Type = Data::BlockType;
using Hardness = Data::WaveHardnessLevel;

// Steps the spawner once a frame, as the spawn controller does.
class SpawnerDriver : public engine::Component {
public:
    ENGINE_CLONEABLE(SpawnerDriver)
    Base_Block_WaveSpawner* spawner = nullptr;
    void Update() override {
        // With no spawner set the engine can still be stepped. Tests clear the pointer to hold
        // spawning still while they call the spawner by hand.
        if (spawner != nullptr) spawner->OnUpdate();
    }
};

// The fixture owns the spawner and the driver only borrows it. Make must run before LiveBlocks or
// StepUntilSpawned, since both use the spawner without a null check.
class LevelBlockSpawnerTest : public blocktest::BlockField {
protected:
    std::unique_ptr<Level_Block_WaveSpawner> spawner;
    SpawnerDriver* driver = nullptr;

    void SetUp() override {
        BlockField::SetUp();
        driver = MakeObject("Spawner Driver")->AddComponent<SpawnerDriver>();
    }

    // Set the wave list before calling this, because the constructor works on it and writes the
    // computed counts back into it. A second call destroys the earlier spawner, and the driver is
    // pointed at the new one before another frame can be stepped.
    Level_Block_WaveSpawner& Make() {
        spawner = std::make_unique<Level_Block_WaveSpawner>(level->Waves, level->offset,
                                                            level->DrawDimension.x);
        driver->spawner = spawner.get();
        return *spawner;
    }

    // These are the budgets before the wave's hardness scales them. An Easy wave takes 0.4 of
    // each, so 12 and 8 become 4.8 and 3.2.
    void Budgets(float normal, float fast) {
        LevelBalance::maxIdealHP_normal_LevelProgress = normal;
        LevelBalance::maxIdealHP_fast_LevelProgress = fast;
    }

    // Keeps the spawner's order, so front() is the oldest block and back() the newest. The result
    // is a separate vector, which lets a test destroy blocks while looping over it even though
    // each destruction removes an entry from the spawner's list.
    std::vector<Block*> LiveBlocks() const {
        std::vector<Block*> blocks;
        for (const SpawnedObject& entry : spawner->SpawnedObjects()) {
            if (engine::GameObject* object = entry.Live()) {
                blocks.push_back(object->GetComponent<Block>());
            }
        }
        return blocks;
    }

    // Steps until the spawner has made `count` spawns in its wave, at most `maxFrames` frames.
    bool StepUntilSpawned(int count, int maxFrames = 600) {
        // Counts spawns made in the wave, not blocks alive, so destroying a block does not lower
        // it. Returns false when the frame limit runs out; the default 600 frames are 10 s at 60 a
        // second.
        return engine.StepUntil([&] { return spawner->CurrentSpawnCount() >= count; }, maxFrames);
    }
};

TEST_F(LevelBlockSpawnerTest, WaveSizesGrowByFivePerWaveUnlessBossOrAuthored) {
    level->Waves = {Wave({}, 7, true), Wave({0}, 7), Wave({0}, 7),
                    Wave({0}, 3),      Wave({0}, 7), Wave({0}, 9, true)};
    // Clearing the flag everywhere makes the authored 7s and 9 irrelevant, so only the two waves
    // marked below can show what the flag does.
    for (BlockWave& wave : level->Waves) wave.overrideCounts = false;
    level->Waves[3].overrideCounts = true;
    level->Waves[5].overrideCounts = true;  // a boss wave has one spawn all the same

    Make();
    // A computed size is 10 + 5 x index: index 1 gives 15, index 2 gives 20 and index 4 gives 30.
    // The boss at index 0 and the authored 3 at index 3 still use up their place in the growth.
    const std::vector<int> expected = {1, 15, 20, 3, 30, 1};
    ASSERT_EQ(spawner->Waves.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spawner->Waves[i].Count, expected[i]);
        EXPECT_EQ(level->Waves[i].Count, expected[i]) << "written into the level's records";
    }
    EXPECT_EQ(spawner->offset, level->offset);
    EXPECT_EQ(spawner->gridX, 5);
    EXPECT_EQ(spawner->CurrentState(), State::None);
}

TEST_F(LevelBlockSpawnerTest, AtTheFirstLevelAnEasyFirstWaveSetsTheBudgetsOfTheRun) {
    data->CurrentLevel_Index = 0;
    // Derives the run's budgets from the level index, so the index has to be set first.
    LevelBalance::SetParameters();
    ASSERT_FLOAT_EQ(LevelBalance::maxIdealHP_normal_LevelProgress, 12);
    ASSERT_FLOAT_EQ(LevelBalance::maxIdealHP_fast_LevelProgress, 8);
    level->blocks = Type::Normal;
    level->spawnerSpeed = Data::SpawnerSpeed::Fast;
    // The later, harder wave does not change the run's budget.
    level->Waves = {Wave({2}, 10, false, Hardness::Easy), Wave({2}, 10, false, Hardness::Hard)};
    Make().StartSpawner();
    engine.StepFrames(1);
    // The first wave is Easy and keeps 0.4 of each budget: 12 x 0.4 = 4.8 and 8 x 0.4 = 3.2.
    EXPECT_FLOAT_EQ(spawner->maxIdealHP_normal, 4.8f);
    EXPECT_FLOAT_EQ(spawner->maxIdealHP_fast, 3.2f);
    EXPECT_GE(spawner->spawnInterval(), 0.1f);
    EXPECT_LE(spawner->spawnInterval(), 1.0f);
    EXPECT_FLOAT_EQ(spawner->YPos, play->TopRightPoint().y);

    EXPECT_TRUE(spawner->canSpawn()) << "an empty field never refuses";
    ASSERT_TRUE(StepUntilSpawned(1));
    // From here no frame reaches the spawner, so the first block stays the only one and its hit
    // points are the whole living sum.
    driver->spawner = nullptr;
    Block* first = LiveBlocks().at(0);
    // Down the lane, clear of the only spawn point.
    first->transform()->SetPosition({first->startPos.x, first->startPos.y - 3, 0});

    struct Case {
        float living;
        bool someAllowed;
    };
    // 4.8 - 4.5 = 0.3 is not more than 1; 4.8 - 3.7 = 1.1 is, and then only the coin refuses.
    for (const Case& c : {Case{4.5f, false}, Case{3.7f, true}, Case{3.8f, false}}) {
        SCOPED_TRACE(c.living);
        // The last case sits on the edge: 4.8 - 3.8 = 1 is not more than 1, so it is refused like
        // the first.
        first->SetHP(c.living);
        int allowed = 0;
        for (int i = 0; i < 40; ++i) allowed += spawner->canSpawn();
        if (c.someAllowed) {
            // Forty fair tosses give 20 on average. The bounds 5 and 35 are far enough out that
            // chance alone hardly ever fails the test.
            EXPECT_GT(allowed, 5);
            EXPECT_LT(allowed, 35) << "half of the tries lose the coin toss";
        } else {
            EXPECT_EQ(allowed, 0);
        }
    }
}

TEST_F(LevelBlockSpawnerTest, HitPointsTakeTheRestOfTheBudgetLessUpToTheHardnessRatio) {
    level->Waves = {Wave({0}, 10, false, Hardness::Easy)};
    Make();
    // The spawner is not started, so these values stay as set. With no block alive, what is left
    // is the whole budget: 10 gives 4 to 10, and 3 gives 1.2 to 3.
    spawner->maxIdealHP_normal = 10;
    spawner->maxIdealHP_fast = 3;
    struct Case {
        Type type;
        float low, high;
    };
    // Easy keeps 40 % to 100 % of what is left; Bomb and Long draw from the Fast budget.
    for (const Case& c : {Case{Type::Normal, 4, 10}, Case{Type::Bomb, 1.2f, 3},
                          Case{Type::Long, 1.2f, 3}, Case{Type::Fast, 1.2f, 3}}) {
        SCOPED_TRACE(Data::ToString(c.type));
        // The kind decides which budget the draw uses, so it must be set before GetEnemyHP is
        // called.
        spawner->currentType = c.type;
        int whole = 0;
        for (int i = 0; i < 700; ++i) {
            const float hp = spawner->GetEnemyHP();
            ASSERT_GE(hp, c.low);
            ASSERT_LE(hp, c.high);
            whole += hp == c.high;
        }
        // One in seven takes everything that is left.
        EXPECT_GT(whole, 65);
        // 700 draws at one in seven give 100 on average, and the two bounds leave room for chance
        // on both sides.
        EXPECT_LT(whole, 140);
    }
}

TEST_F(LevelBlockSpawnerTest, EachWaveIsAnnouncedByItsCaption) {
    engine::Text* caption = BuildHud();
    struct Case {
        const char* what;
        std::vector<bool> bossWaves;
        std::vector<std::string> captions;
    };
    // The number in a caption is the wave's index plus one, and a boss wave uses up its number:
    // "Wave 4" follows the boss at index 2. A boss caption wins over both the final and the single
    // wave captions.
    const Case cases[] = {
        {"five waves",
         {false, false, false, false, false},
         {"Wave 1", "Wave 2", "Wave 3", "Wave 4", "Final Wave"}},
        {"a boss in the middle",
         {false, false, true, false, false},
         {"Wave 1", "Wave 2", "Boss Fight", "Wave 4", "Final Wave"}},
        {"a boss at the end", {false, true}, {"Wave 1", "Boss Fight"}},
        {"one wave", {false}, {"One Wave Level"}},
        {"one boss wave", {true}, {"Boss Fight"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level->Waves.clear();
        for (bool boss : c.bossWaves) level->Waves.push_back(Wave({0}, 10, boss));
        Make();
        for (size_t i = 0; i < c.captions.size(); ++i) {
            // The index is set by hand and the hook called directly, so no frames or caption times
            // are involved.
            spawner->currentWave_index = static_cast<int>(i);
            spawner->OnPauseBeforeWave();
            EXPECT_EQ(caption->text, c.captions[i]) << "wave index " << i;
        }
    }
}

TEST_F(LevelBlockSpawnerTest, AWaveBeginsWhenItsCaptionEndsAndNewGroundBlinksInFromTheSecond) {
    engine::Text* caption = BuildHud();
    Budgets(12, 8);
    level->blocks = Type::Normal;
    level->Waves = {Wave({0}, 1), Wave({4}, 1)};
    // Ground that only the second wave brings. The level's offset moves it two columns left, so it
    // is looked up below as tile (0, 1).
    level->Waves[1].cells.push_back({2, 1, 0});
    Make().StartSpawner();
    engine::GameObject* blink = painter->TempTile->gameObject();

    engine.StepFrames(2);
    EXPECT_EQ(spawner->CurrentState(), State::Pause);
    EXPECT_EQ(caption->text, "Wave 1");
    EXPECT_FALSE(blink->ActiveSelf()) << "the first wave's ground is already there";
    // The caption takes 3 s to cross; nothing falls meanwhile.
    engine.StepSeconds(2.9);
    EXPECT_TRUE(spawner->SpawnedObjects().empty());
    // About 2.93 s have passed since the start, so 30 more frames, half a second, are enough to
    // get past the caption's 3 s.
    ASSERT_TRUE(StepUntilSpawned(1, 30));
    std::vector<Block*> blocks = LiveBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_FLOAT_EQ(blocks[0]->startPos.x, ColumnX(0));

    // The wave is over only when its block is gone; destroying it scores its points.
    engine.StepSeconds(1);
    EXPECT_EQ(spawner->CurrentState(), State::Check);
    const int points = blocks[0]->FullHP();
    blocks[0]->DestroyObj();
    EXPECT_EQ(data->Score, points);
    EXPECT_TRUE(spawner->SpawnedObjects().empty());
    engine.StepFrames(3);
    EXPECT_EQ(spawner->CurrentState(), State::Pause);
    EXPECT_EQ(caption->text, "Final Wave");
    EXPECT_TRUE(blink->ActiveSelf()) << "the second wave's ground blinks in";
    EXPECT_EQ(painter->PlayTilemap->GetTile({0, 1, 0}), nullptr);
    // The blinking is over before the 3 s caption is, so the new ground is in place before the
    // wave's block falls.
    engine.StepSeconds(2.1);
    EXPECT_FALSE(blink->ActiveSelf());
    EXPECT_NE(painter->PlayTilemap->GetTile({0, 1, 0}), nullptr) << "cell (2, 1) with the offset";

    // The field was empty when the second wave began, so the first live block seen here belongs to
    // that wave.
    ASSERT_TRUE(engine.StepUntil([&] { return !LiveBlocks().empty(); }, 120));
    blocks = LiveBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_FLOAT_EQ(blocks[0]->startPos.x, ColumnX(4));
    blocks[0]->DestroyObj();
    engine.StepFrames(3);
    EXPECT_EQ(spawner->CurrentState(), State::Finish);
}

TEST_F(LevelBlockSpawnerTest, LivingHitPointsStayInsideTheBudgetAndBlocksFallInTheirLanes) {
    Budgets(100, 60);
    level->spawnerSpeed = Data::SpawnerSpeed::Fast;
    level->Waves = {Wave({0, 2, 4}, 200, false, Hardness::Medium)};
    Make().StartSpawner();
    const std::set<float> lanes = {ColumnX(0), ColumnX(2), ColumnX(4)};
    std::set<Type> kinds;
    int seen = 0;
    // Seven seconds at 60 frames a second.
    for (int frame = 0; frame < 7 * 60; ++frame) {
        engine.StepFrames(1);
        // Shots take the oldest block now and then, so the budget keeps being tested.
        if (frame % 30 == 29 && !LiveBlocks().empty()) LiveBlocks().front()->DestroyObj();
        if (spawner->CurrentSpawnCount() == seen) continue;
        // At most one spawn a frame. The checks below rely on it: the newest live block and
        // currentType then describe the same spawn.
        ASSERT_EQ(spawner->CurrentSpawnCount(), seen + 1);
        ++seen;
        SCOPED_TRACE(seen);
        ASSERT_EQ(spawner->spawnPosition.size(), 3u);
        EXPECT_LE(spawner->LivingHP(), spawner->maxIdealHP_normal + 0.05f);

        Block* block = LiveBlocks().back();
        const Type type = spawner->currentType;
        kinds.insert(type);
        EXPECT_GE(block->currentHP(), 1);
        EXPECT_FLOAT_EQ(block->currentHP(), Helper::RoundFloat(block->currentHP()));
        EXPECT_EQ(block->spawner(), spawner.get());
        EXPECT_EQ(lanes.count(block->startPos.x), 1u);
        // The height of the view's top when the run started (the view shakes at each kill).
        EXPECT_FLOAT_EQ(block->startPos.y, spawner->YPos);
        EXPECT_EQ(block->endPos, engine::Vector3(block->startPos.x, kFinishY, 0));
        // Fast blocks take 8 s to fall and the others 12 s.
        EXPECT_EQ(block->Duration, type == Type::Fast ? 8 : 12);
        EXPECT_TRUE(block->isMoving);
        EXPECT_FLOAT_EQ(block->tween.TimeScale(), 1);
        EXPECT_EQ(dynamic_cast<Block_Bomb*>(block) != nullptr, type == Type::Bomb);
        EXPECT_EQ(block->blockType, type == Type::Fast ? Type::Normal : type)
            << "Fast blocks come from the ordinary template";
        // Never over a living block: their areas at most touch.
        const engine::Vector2 size =
            block->gameObject()->GetComponent<engine::BoxCollider2D>()->size;
        for (Block* other : LiveBlocks()) {
            if (other == block) continue;
            const engine::Vector3 at = other->transform()->Position();
            const engine::Vector2 otherSize =
                other->gameObject()->GetComponent<engine::BoxCollider2D>()->size;
            // Two boxes are clear of each other when their centres are at least half their summed
            // sizes apart on either axis; two boxes 1 wide need centres 1 apart. The new block is
            // placed by its start position, the other by where it is now.
            const bool apart =
                std::fabs(at.x - block->startPos.x) >= (size.x + otherSize.x) / 2 ||
                std::fabs(at.y - block->startPos.y) >= (size.y + otherSize.y) / 2 - 0.05f;
            EXPECT_TRUE(apart) << "over the block at " << at.x << ", " << at.y;
        }
    }
    EXPECT_GE(seen, 10);
    // All four kinds must have come up, otherwise some of the checks by kind above would have
    // passed without being tried.
    EXPECT_EQ(kinds.size(), 4u);
}

// Numbers drawn over numbers cannot be read: a spawn point a living block covers is passed over
// for a free one, and with none free the spawn waits.
TEST_F(LevelBlockSpawnerTest, ANewBlockNeverAppearsOverALivingOne) {
    Budgets(100, 60);
    level->blocks = Type::Normal;
    level->spawnerSpeed = Data::SpawnerSpeed::Fast;
    level->Waves = {Wave({0, 2}, 50, false, Hardness::Easy)};
    Make().StartSpawner();
    ASSERT_TRUE(StepUntilSpawned(1));
    Block* first = LiveBlocks().at(0);
    // Pausing the block holds it over its spawn point, which leaves the other lane as the only
    // free one.
    first->Pause();
    const float firstLane = first->startPos.x;
    const float otherLane = firstLane == ColumnX(0) ? ColumnX(2) : ColumnX(0);
    // Thirty calls in a row, because a single one could land in the free lane by luck.
    for (int i = 0; i < 30; ++i) EXPECT_FLOAT_EQ(spawner->GetSpawnPosition().x, otherLane);

    ASSERT_TRUE(StepUntilSpawned(2));
    Block* second = LiveBlocks().at(1);
    second->Pause();
    EXPECT_FLOAT_EQ(second->startPos.x, otherLane);
    // Small blocks: the budget never refuses here.
    first->SetHP(1);
    second->SetHP(1);
    int allowed = 0;
    // The coin toss alone would let about half of these through, so forty refusals can only come
    // from the covered spawn points.
    for (int i = 0; i < 40; ++i) allowed += spawner->canSpawn();
    EXPECT_EQ(allowed, 0) << "both spawn points are covered";
    // A Fast level draws intervals of at most 1 s, so the spawner is due within this time and
    // still holds back.
    engine.StepSeconds(2);
    EXPECT_EQ(spawner->CurrentSpawnCount(), 2);

    // The first block moves on down its lane: its spawn point is free again.
    first->Continue();
    // The limit is one full fall of 12 s. The second block stays paused, so only the first lane
    // can come free.
    ASSERT_TRUE(StepUntilSpawned(3, 12 * 60));
    EXPECT_FLOAT_EQ(LiveBlocks().at(2)->startPos.x, firstLane);
    EXPECT_GT(std::fabs(first->transform()->Position().y - first->startPos.y), 1.07f);
}

TEST_F(LevelBlockSpawnerTest, BlocksReachTheFinishLineInTwelveSecondsOrEightWhenFast) {
    Budgets(12, 8);
    struct Case {
        Type kind;
        int frames;
    };
    // The expected frames are the fall time at 60 a second: 12 s is 720 and 8 s is 480.
    for (const Case& c : {Case{Type::Normal, 720}, Case{Type::Fast, 480}, Case{Type::Bomb, 720},
                          Case{Type::Long, 720}}) {
        SCOPED_TRACE(Data::ToString(c.kind));
        // Each case ends in Lose, so the result is cleared or the next case would start with the
        // old one.
        levels->SetResult(Data::ResultType::None);
        level->blocks = c.kind;
        level->Waves = {Wave({1, 3}, 1)};
        Make().StartSpawner();
        ASSERT_TRUE(StepUntilSpawned(1, 10));
        Block* block = LiveBlocks().at(0);
        const float x = block->transform()->Position().x;
        int frames = 0;
        // The limit of 1000 ends the loop if a block does not arrive, and the frame check below
        // then fails.
        while (!block->FinishMove && frames < 1000) {
            engine.StepFrames(1);
            ++frames;
            ASSERT_FLOAT_EQ(block->transform()->Position().x, x) << "straight down its lane";
        }
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_FLOAT_EQ(block->transform()->Position().y, kFinishY);
        EXPECT_EQ(levels->Result(), Data::ResultType::Lose);
        // Takes the block off the field before the next case replaces the spawner.
        spawner->ForceEndSpawner();
    }
}

TEST_F(LevelBlockSpawnerTest, FreezingSlowsEveryBlockAndTheNextOnesUntilUnfrozen) {
    Budgets(100, 60);
    level->spawnerSpeed = Data::SpawnerSpeed::Fast;
    level->Waves = {Wave({0, 2, 4}, 50)};
    Make().StartSpawner();
    ASSERT_TRUE(StepUntilSpawned(3));
    spawner->FreezeAllBlocks();
    for (Block* block : LiveBlocks()) {
        EXPECT_FLOAT_EQ(block->timeScale, 0.4f);
        EXPECT_FLOAT_EQ(block->tween.TimeScale(), 0.4f);
    }
    // Shots clear the field; what comes next is frozen too.
    for (Block* block : LiveBlocks()) block->DestroyObj();
    // The field was just cleared, so a live block here must have been spawned after the freeze.
    ASSERT_TRUE(engine.StepUntil([&] { return !LiveBlocks().empty(); }, 300));
    Block* frozen = LiveBlocks().back();
    EXPECT_FLOAT_EQ(frozen->tween.TimeScale(), 0.4f) << "spawned while frozen";

    spawner->UnFreezeAllBlocks();
    EXPECT_FLOAT_EQ(frozen->timeScale, 1);
    EXPECT_FLOAT_EQ(frozen->tween.TimeScale(), 1);
    for (Block* block : LiveBlocks()) block->DestroyObj();
    // Cleared once more, to show that the slower time does not carry over to blocks made after the
    // unfreeze.
    ASSERT_TRUE(engine.StepUntil([&] { return !LiveBlocks().empty(); }, 300));
    EXPECT_FLOAT_EQ(LiveBlocks().back()->tween.TimeScale(), 1);
}

// The normal budget of 12 becomes 4.8 after the hardness ratio, and four times that is 19.2. The
// full hit points, and with them the score, are the whole number 19.
TEST_F(LevelBlockSpawnerTest, ABossWaveBringsInTheBossWithFourTimesTheNormalBudget) {
    Budgets(12, 8);
    level->Waves = {Wave({1, 3}, 1, true)};
    Make().StartSpawner();
    ASSERT_TRUE(StepUntilSpawned(1, 10));
    std::vector<Block*> blocks = LiveBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    Block* boss = blocks[0];
    EXPECT_NE(dynamic_cast<Block_Boss*>(boss), nullptr);
    EXPECT_TRUE(engine.Pools().IsLent(boss->gameObject()));
    EXPECT_EQ(boss->spawner(), spawner.get());
    EXPECT_FLOAT_EQ(boss->currentHP(), 19.2f);  // 4 x 4.8, no floor
    EXPECT_EQ(boss->FullHP(), 19);
    // Its own spawner came with it, and follows a freeze of the level's spawner.
    Base_Block_WaveSpawner* throws = boss->OwnSpawner();
    ASSERT_NE(throws, nullptr);
    spawner->FreezeAllBlocks();
    EXPECT_FLOAT_EQ(boss->timeScale, 0.4f);
    EXPECT_TRUE(throws->use_overrideBlockTimescale);
    spawner->UnFreezeAllBlocks();
    EXPECT_FALSE(throws->use_overrideBlockTimescale);

    // The wave, and so the level's waves, end with the boss.
    boss->DestroyObj();
    EXPECT_EQ(data->Score, 19);
    engine.StepFrames(3);
    EXPECT_EQ(spawner->CurrentState(), State::Finish);
}

TEST_F(LevelBlockSpawnerTest, AKindOutsideTheFourIsRefusedWithAnError) {
    Budgets(12, 8);
    // 0 is none of the four kinds a level can ask for, so canSpawn has to answer false instead of
    // choosing a budget.
    level->blocks = static_cast<Type>(0);
    level->Waves = {Wave({0}, 1)};
    Make();
    engine::LogCapture log;
    EXPECT_FALSE(spawner->canSpawn());
    EXPECT_TRUE(log.ContainsError("new type"));
}

TEST_F(LevelBlockSpawnerTest, AForceEndTakesEveryBlockBackWithoutScore) {
    Budgets(100, 60);
    level->spawnerSpeed = Data::SpawnerSpeed::Fast;
    level->Waves = {Wave({0, 2, 4}, 50)};
    Make().StartSpawner();
    ASSERT_TRUE(StepUntilSpawned(4));
    // Taken before the forced end. The blocks go back to their pool rather than being deleted, so
    // the pointers can still be checked afterwards.
    const std::vector<Block*> blocks = LiveBlocks();
    spawner->ForceEndSpawner();
    for (Block* block : blocks) {
        EXPECT_FALSE(block->gameObject()->ActiveSelf());
        EXPECT_FALSE(engine.Pools().IsLent(block->gameObject()));
    }
    EXPECT_EQ(data->Score, 0);
    // A spawner that is gone is never reported to.
    Block* orphan = blocks[0];
    spawner.reset();
    // No frame may be stepped between the reset and this line, or the driver would call a spawner
    // that has been destroyed.
    driver->spawner = nullptr;
    EXPECT_EQ(orphan->spawner(), nullptr);
}

}  // namespace
