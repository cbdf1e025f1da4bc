/*
 * Checks the play controller's bookkeeping on a test field: a destroyed block adds its points to
 * the score and one to the count, whether reported directly or cleared near the finish line. It
 * also raises spawner Finish events and watches the shared Spawn_Controller for a reward spawner,
 * which must appear only for the level's own spawner and an undecided result.
 */
#include "play/PlayController.h"

#include <gtest/gtest.h>

#include <memory>

#include "play/Block.h"
#include "spawning/Level_Block_WaveSpawner.h"
#include "spawning/SpawnHelper.h"
#include "spawning/Spawn_Controller.h"
#include "support/BlockField.h"

namespace {

using Type = Data::BlockType;

class PlayControllerTest : public blocktest::PlayingField {
protected:
    // A block standing still at (x, y), as if it had fallen there.
    Block* Place(float hp, float x, float y) {
        // Move is not called on the block, so the end point and the 12 seconds have no effect on
        // where it stands.
        Block* block = SpawnHelper::NewBlock(hp, Type::Normal, {x, y, 0}, {x, kFinishY, 0}, 12);
        block->spawner(spawner.get());
        return block;
    }
};

// The view's shake comes with the kill's effects, scaled to the kill (FieldEffectsTest).
TEST_F(PlayControllerTest, DestroyedBlocksScoreTheirFullPointsAndCount) {
    data->Score = 5;
    play->OnSpawnedObjectDestroyed(12);
    play->OnSpawnedObjectDestroyed(7);
    EXPECT_EQ(data->Score, 24);
    EXPECT_EQ(play->destroyedBlocks, 2);
}

TEST_F(PlayControllerTest, TheContinuesClearingTakesTheBlocksWithinThreeUnitsOfTheLine) {
    Block* nearBelow = Place(4, ColumnX(0), kFinishY - 2.5f);
    Block* nearAbove = Place(6, ColumnX(2), kFinishY + 2.9f);
    Block* onTheLine = Place(3, ColumnX(4), kFinishY);
    Block* far = Place(9, ColumnX(2), kFinishY + 3.8f);
    engine.StepFrames(1);

    // The 6 is the whole height of the band, half on each side of the line: 2.5 below and 2.9
    // above fall inside, 3.8 above does not.
    play->DestroyBlocksNearFinishLine(6);
    for (Block* gone : {nearBelow, nearAbove, onTheLine}) {
        EXPECT_FALSE(gone->gameObject()->ActiveSelf()) << gone->currentHP();
    }
    EXPECT_TRUE(far->gameObject()->ActiveSelf());
    // The cleared blocks score 4 + 6 + 3; the far block's 9 stays out.
    EXPECT_EQ(data->Score, 13);
    EXPECT_EQ(play->destroyedBlocks, 3);
}

TEST_F(PlayControllerTest, AFinishOfABossSpawnerOrAfterALossStartsNoBonusStage) {
    Spawn_Controller::Instance()->blockSpawner =
        std::make_shared<Level_Block_WaveSpawner>(level->Waves, level->offset, 5);
    // Cleared first, so a reward spawner found later can only come from a Finish event.
    Spawn_Controller::Instance()->rewardSpawner = nullptr;
    Level_Block_WaveSpawner* levelSpawner = Spawn_Controller::BlockSpawner();

    // Another spawner's Finish is not the level's.
    Data::SpawnEvent<BlockWave>::Trigger(spawner.get(), 0, Data::SpawnerState::Finish);
    EXPECT_EQ(Spawn_Controller::RewardSpawner(), nullptr);

    levels->SetResult(Data::ResultType::Lose);
    Data::SpawnEvent<BlockWave>::Trigger(levelSpawner, 0, Data::SpawnerState::Finish);
    EXPECT_EQ(Spawn_Controller::RewardSpawner(), nullptr);

    levels->SetResult(Data::ResultType::None);
    Data::SpawnEvent<BlockWave>::Trigger(levelSpawner, 0, Data::SpawnerState::Finish);
    EXPECT_NE(Spawn_Controller::RewardSpawner(), nullptr);
}

TEST_F(PlayControllerTest, AMissingBlockAtTheLineLosesNothing) {
    play->OnBlockReachEndPoint(nullptr);
    EXPECT_EQ(levels->Result(), Data::ResultType::None);
}

}  // namespace
