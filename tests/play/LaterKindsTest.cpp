// The kinds the later groups bring in: the splitter's halves, the shield that takes the hits
// first, the drifter's glides, and the caption that names a kind the first time a level has it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "play/Block_Drift.h"
#include "play/Block_Shield.h"
#include "play/Block_Split.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/SpawnHelper.h"
#include "support/BlockField.h"

namespace {

using Type = Data::BlockType;

class LaterKindsTest : public blocktest::PlayingField {
protected:
    // The wave's spawn columns, as the spawner places them at the start of a wave.
    void Spawns(const std::vector<int>& columns) {
        spawner->spawnPosition.clear();
        for (int column : columns) spawner->spawnPosition.push_back({ColumnX(column), 5, 0});
    }

    // Ground under these level columns only.
    void Ground(const std::vector<int>& columns) {
        std::vector<engine::Vector3Int> cells;
        for (int column : columns) cells.push_back({column, 0, 0});
        painter->SetWaveGround(cells, level->offset, false, nullptr);
    }

    Block* Place(Type type, float hp, float x, float y = 5, float duration = 12) {
        Block* block = SpawnHelper::NewBlock(hp, type, {x, y, 0}, {x, kFinishY, 0}, duration);
        EXPECT_NE(block, nullptr);
        block->spawner(spawner.get());
        block->Move();
        return block;
    }

    // The live blocks the spawner tracks, the given one left out.
    std::vector<Block*> Tracked() {
        std::vector<Block*> blocks;
        for (const SpawnedObject& entry : spawner->SpawnedObjects()) {
            if (engine::GameObject* object = entry.Live())
                blocks.push_back(object->GetComponent<Block>());
        }
        return blocks;
    }
};

TEST_F(LaterKindsTest, ASplitterBreaksIntoHalvesInTheSpawnColumnsBesideIt) {
    struct Case {
        const char* what;
        std::vector<int> spawns;
        int column;
        std::vector<int> halves;
    };
    const Case cases[] = {
        {"spawn columns both sides", {0, 1, 2, 3, 4}, 2, {1, 3}},
        {"at the edge", {0, 1, 2, 3, 4}, 0, {1}},
        {"a column beside that is not a spawn column", {0, 2, 3}, 2, {3}},
        {"alone", {0, 2, 4}, 2, {}},
    };
    Ground({0, 1, 2, 3, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spawns(c.spawns);
        data->Score = 0;
        const float x = ColumnX(c.column);
        Block* splitter = Place(Type::Split, 20, x, 5, 12);
        ASSERT_NE(dynamic_cast<Block_Split*>(splitter), nullptr);
        engine.StepSeconds(1);
        const float y = splitter->transform()->Position().y;
        splitter->GetHit(20);
        EXPECT_FALSE(splitter->gameObject()->ActiveSelf());
        EXPECT_EQ(data->Score, 20) << "the splitter scores its own points";

        const std::vector<Block*> halves = Tracked();
        ASSERT_EQ(halves.size(), c.halves.size());
        for (std::size_t i = 0; i < halves.size(); ++i) {
            const Block* half = halves[i];
            EXPECT_EQ(half->blockType, Type::Normal);
            EXPECT_EQ(half->FullHP(), 5) << "a quarter of 20";
            EXPECT_NEAR(half->transform()->Position().x, ColumnX(c.halves[i]), 1e-3);
            EXPECT_NEAR(half->transform()->Position().y, y, 0.05f);
            EXPECT_NEAR(half->endPos.y, kFinishY, 1e-4);
            // On at the splitter's pace: 7.5 units in 12 s.
            EXPECT_NEAR(half->Duration, (y - kFinishY) / (7.5f / 12), 0.05f);
        }
        for (Block* half : halves) half->DestroyObj();
    }
}

TEST_F(LaterKindsTest, AShieldTakesTheHitsFirstAndLosesWhatIsLeftOfTheBreakingOne) {
    Block* block = Place(Type::Shield, 14, 0);
    auto* shielded = dynamic_cast<Block_Shield*>(block);
    ASSERT_NE(shielded, nullptr);
    // A quarter of 14 to the shield (3.5, rounded to 4), the rest on the number.
    EXPECT_EQ(shielded->ShieldPoints(), 4);
    EXPECT_EQ(block->currentHP(), 10);
    EXPECT_EQ(block->FullHP(), 14);
    EXPECT_EQ(block->Toughness(), 14);
    EXPECT_EQ(block->text->Text(), "10");
    EXPECT_EQ(shielded->shieldText->Text(), "4");
    EXPECT_TRUE(shielded->badge->ActiveSelf());

    block->GetHit(3);
    EXPECT_EQ(shielded->ShieldPoints(), 1);
    EXPECT_EQ(block->currentHP(), 10) << "the number waits for the shield";
    EXPECT_EQ(shielded->shieldText->Text(), "1");

    block->GetHit(5);
    EXPECT_EQ(shielded->ShieldPoints(), 0);
    EXPECT_EQ(block->currentHP(), 10) << "what the breaking hit had left over is lost";
    EXPECT_FALSE(shielded->badge->ActiveSelf());
    EXPECT_FALSE(shielded->frame->Enabled());

    data->Score = 0;
    block->GetHit(10);
    EXPECT_FALSE(block->gameObject()->ActiveSelf());
    EXPECT_EQ(data->Score, 14) << "scored as the whole block";

    // A block of one point has no room for a shield; the pooled one starts whole again.
    Block* small = Place(Type::Shield, 1, 0);
    EXPECT_EQ(dynamic_cast<Block_Shield*>(small)->ShieldPoints(), 0);
    EXPECT_EQ(small->currentHP(), 1);
    Block* again = Place(Type::Shield, 10, 2);
    EXPECT_TRUE(dynamic_cast<Block_Shield*>(again)->badge->ActiveSelf());
    EXPECT_TRUE(dynamic_cast<Block_Shield*>(again)->frame->Enabled());
}

TEST_F(LaterKindsTest, ADrifterGlidesToALaneBesideAtItsOwnPaceAndNeverOnTheLastStretch) {
    Ground({0, 1, 2, 3, 4});
    Spawns({0, 1, 2, 3, 4});
    const float x = ColumnX(2);
    Block* block = Place(Type::Drift, 50, x, 5, 12);
    auto* drifter = dynamic_cast<Block_Drift*>(block);
    ASSERT_NE(drifter, nullptr);
    const float speed = 7.5f / 12;
    // Its first glide is due after glideEvery seconds and lasts glideSeconds.
    engine.StepSeconds(drifter->glideEvery + drifter->glideSeconds + 0.1);
    const engine::Vector3 at = block->transform()->Position();
    const float cell = ColumnX(1) - ColumnX(0);
    EXPECT_NEAR(std::fabs(at.x - x), cell, 1e-3) << "one lane over";
    EXPECT_FALSE(drifter->Gliding());
    const double elapsed = drifter->glideEvery + drifter->glideSeconds + 0.1;
    EXPECT_NEAR(at.y, 5 - speed * elapsed, 0.05f) << "the glide keeps the fall's pace";
    EXPECT_NEAR(block->endPos.x, at.x, 1e-4);
    EXPECT_NEAR(block->endPos.y, kFinishY, 1e-4);

    // From here on it has less than the last stretch and a glide to the line: it stays put.
    Block* late = Place(Type::Drift, 50, x, kFinishY + speed * 2.8f, 2.8f);
    const float lateX = late->transform()->Position().x;
    bool moved = false;
    for (int frame = 0; frame < 150 && late->gameObject()->ActiveSelf(); ++frame) {
        engine.StepFrames(1);
        moved = moved || std::fabs(late->transform()->Position().x - lateX) > 1e-3;
    }
    EXPECT_FALSE(moved);
}

TEST_F(LaterKindsTest, AKindIsNewOnTheFirstLevelOfTheCatalogueThatHasIt) {
    auto make = [](Type kinds) {
        auto made = std::make_shared<LevelData>();
        made->blocks = kinds;
        return made;
    };
    LevelGroup first, second;
    first.levels = {make(Type::Normal), make(Type::Normal | Type::Split)};
    second.levels = {make(Type::Split | Type::Shield), make(Type::Normal)};
    levels->LevelGroups = {first, second};
    // The fifth is past the end: the last level again, which brings nothing new.
    const Type expected[] = {Type::Normal, Type::Split, Type::Shield, static_cast<Type>(0),
                             static_cast<Type>(0)};
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        data->CurrentLevel_Index = index;
        levels->SetCurrentLevel();
        EXPECT_EQ(levels->KindsNewHere(), expected[index]);
    }
    EXPECT_STREQ(Base_Block_WaveSpawner::KindIntroduction(Type::Split), "Splitters break in two");
    EXPECT_EQ(Base_Block_WaveSpawner::KindIntroduction(Type::Bomb), nullptr);
}

}  // namespace
