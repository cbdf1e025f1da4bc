// The authored tutorial scene with its guider: the opening, the four-step drill with its
// pointer, tutorial blocks that get through, and the way into the game scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/storage/SaveStore.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "play/BlockTutorial.h"
#include "play/CtrPool.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"
#include "tutorial/Tutorial_Guider.h"

namespace {

// Shoots a block down in its LateUpdate of one chosen frame, after the frame's routines, as a
// bullet's touch does in the physics step.
class LateShot : public engine::Component {
public:
    ENGINE_CLONEABLE(LateShot)
    engine::Ref<BlockTutorial> target;
    // Compared for equality with the frame count, so the shot lands on one frame only and does
    // nothing on any later one.
    int64_t frame = -1;

    void LateUpdate() override {
        if (engine::Time::FrameCount() != frame) return;
        // The target is held as a Ref and resolved at the moment of firing, so the shot is skipped
        // when it no longer yields a block.
        if (BlockTutorial* block = target.Get()) block->GetHit(1);
    }
};

// Builds its own engine instead of deriving from EngineTest, which would open an empty scene; here
// the scene under test comes from the registered build list.
class TutorialSceneTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the log is in place before the
    // engine starts and outlasts its teardown, and the data folder must exist before the engine's
    // settings are made from its path.
    engine::LogCapture log;
    engine::testing::TempFolder dataFolder;
    engine::Engine engine{enginetest::TestSettings(dataFolder.Path())};
    Tutorial_Guider* guider = nullptr;
    Tutorial_Dialogue* dialogue = nullptr;

    void SetUp() override {
        scenes::RegisterBuildList(engine.Scenes());
        ASSERT_TRUE(engine.Scenes().LoadScene(Data::tutorial_scene_name));
        // One frame runs before the lookups, and each test starts from there. The opening test
        // counts on it: it expects just the first letter to have been typed.
        engine.StepFrames(1);
        guider = engine.Scenes().FindFirstObjectOfType<Tutorial_Guider>();
        ASSERT_NE(guider, nullptr);
        dialogue = guider->tutorial_Dialogue.Get();
        ASSERT_NE(dialogue, nullptr);
    }

    // Listed in drill order, so an index here is the value DrillStep() gives while that block is
    // up, and the same index in DrillPoints() is where the pointer stands for it.
    std::vector<BlockTutorial*> DrillBlocks() const {
        return {guider->rightBlock.Get(), guider->leftBlock.Get(), guider->midTopBlock.Get(),
                guider->midBottomBlock.Get()};
    }

    std::vector<engine::Transform*> DrillPoints() const {
        return {guider->rightP.Get(), guider->leftP.Get(), guider->midTopP.Get(),
                guider->midBottomP.Get()};
    }

    // No controller of the game scene exists, nor was one made on demand.
    void ExpectNoGameControllers() {
        // The lookups go through the scene manager and not through Instance(), so that the check
        // cannot itself be what brings a controller in.
        engine::SceneManager& scenes = engine.Scenes();
        EXPECT_EQ(scenes.FindFirstObjectOfType<PlayController>(), nullptr);
        EXPECT_EQ(scenes.FindFirstObjectOfType<LevelController>(), nullptr);
        EXPECT_EQ(scenes.FindFirstObjectOfType<DataController>(), nullptr);
        auto* manager = scenes.FindFirstObjectOfType<Game_Manager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->Tutorial);
        EXPECT_EQ(manager->CurrentGameState(), Data::GameState::None);
    }

    // Presses "next" through the dialogue each time it shows, until the drill starts.
    void ReadToTheDrill() {
        // The condition also does the pressing, once per visible button. The limit is 3600 frames,
        // a minute at 60 frames a second. A timeout here leaves only this helper, so the calling
        // test still runs on.
        ASSERT_TRUE(engine.StepUntil(
            [&] {
                if (engine::GameObject* next = dialogue->NextButton.Get();
                    next->ActiveInHierarchy())
                    dialogue->nextSentence();
                // Read after the press, so a press that starts the drill at once is noticed in the
                // same check.
                return guider->DrillStep() == 0;
            },
            60 * 60));
    }
};

TEST_F(TutorialSceneTest, OpensTypingUnderTheCoverWithTheBubbleShownAndNoControllers) {
    EXPECT_TRUE(guider->Bubble.Get()->ActiveSelf());
    EXPECT_EQ(guider->CoverSp.Get()->sortingLayer, engine::SortingLayers::kUI);
    EXPECT_TRUE(dialogue->isWriting);
    EXPECT_EQ(dialogue->currentText, "W");
    EXPECT_FALSE(guider->Pointer.Get()->ActiveSelf());
    for (BlockTutorial* block : DrillBlocks()) EXPECT_FALSE(block->gameObject()->ActiveSelf());
    auto* player = engine.Scenes().FindFirstObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->canMove);
    ExpectNoGameControllers();
}

TEST_F(TutorialSceneTest, TheSentencesStartThePieceAndTheDrillWithTheCoverDown) {
    ReadToTheDrill();
    auto* player = engine.Scenes().FindFirstObjectOfType<Player>();
    EXPECT_TRUE(player->canMove);
    EXPECT_TRUE(player->shooter.Get()->allowAbility);
    EXPECT_EQ(guider->CoverSp.Get()->sortingLayer, engine::SortingLayers::kBackground);
    // Whatever a sentence lifted over the cover is back on the normal layer.
    for (const auto& object : engine.Scenes().ActiveScene()->Objects()) {
        if (auto* group = object->GetComponent<engine::SortingGroup>()) {
            // Exempt by name: if the canvas were renamed in the scene, its group would fall under
            // the default-layer check.
            if (object->name == "Tutorial Canvas") continue;
            EXPECT_EQ(group->sortingLayer, engine::SortingLayers::kDefault) << object->name;
        }
    }
    EXPECT_TRUE(guider->rightBlock.Get()->gameObject()->ActiveSelf());
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(TutorialSceneTest, TheDrillWaitsForEachBlockAndBringsTheNextOneTheFrameAfter) {
    // Starts the drill without the sentences. No frame is stepped before the first checks, so the
    // first block and the pointer must be in place when this call returns.
    guider->StartTutorialShoot();
    const std::vector<BlockTutorial*> blocks = DrillBlocks();
    const std::vector<engine::Transform*> points = DrillPoints();
    for (int step = 0; step < 4; ++step) {
        BlockTutorial* block = blocks[step];
        ASSERT_TRUE(block->gameObject()->ActiveSelf()) << step;
        EXPECT_EQ(guider->DrillStep(), step);
        EXPECT_TRUE(block->isMoving);
        EXPECT_EQ(block->endPos, engine::Vector3(block->startPos.x, 0, 0));
        EXPECT_FLOAT_EQ(block->Duration, 5);
        EXPECT_TRUE(guider->Pointer.Get()->ActiveSelf());
        EXPECT_EQ(guider->Pointer.Get()->transform()->Position(), points[step]->Position());
        for (int later = step + 1; later < 4; ++later)
            EXPECT_FALSE(blocks[later]->gameObject()->ActiveSelf()) << step << " " << later;

        // Alive, it holds the drill however long it takes.
        engine.StepFrames(90);
        // 90 frames are 1.5 seconds of a 5 second fall, so the block is still well above the line
        // and only its being alive can hold the step.
        EXPECT_EQ(guider->DrillStep(), step);

        auto* shot = guider->gameObject()->AddComponent<LateShot>();
        shot->target = block;
        // Aims at the very next frame. The shots of earlier steps stay on the guider's object, but
        // their frames have passed and they no longer fire.
        shot->frame = engine::Time::FrameCount() + 1;
        engine.StepFrames(1);
        EXPECT_FALSE(block->gameObject()->ActiveSelf());
        // The last step has no block after it; index 4 would run past the list.
        if (step < 3) {
            EXPECT_FALSE(blocks[step + 1]->gameObject()->ActiveSelf()) << "not in the same frame";
        }
        // The hit came after the previous frame's routines, so this is the first frame in which
        // the drill can notice it and bring the next block or finish.
        engine.StepFrames(1);
    }
    EXPECT_EQ(guider->DrillStep(), -1);
    EXPECT_FALSE(guider->Pointer.Get()->ActiveSelf());
    ASSERT_EQ(dialogue->currentDialogue.size(), dialogue->EndSentences.size());
    EXPECT_EQ(dialogue->fullText, dialogue->EndSentences[0].text);
    EXPECT_TRUE(dialogue->isWriting);
    ExpectNoGameControllers();
}

TEST_F(TutorialSceneTest, ABlockThatGetsThroughComesDownAgainWithoutEndingAnything) {
    guider->StartTutorialShoot();
    BlockTutorial* block = guider->rightBlock.Get();
    const engine::Vector3 start = block->transform()->Position();
    // Five seconds to the line at y = 0, and it starts over from where it began.
    engine.StepSeconds(5);
    // Two frames beyond the five seconds leave room for the arrival at the line and the restart.
    engine.StepFrames(2);
    EXPECT_TRUE(block->gameObject()->ActiveSelf());
    EXPECT_TRUE(block->isMoving);
    EXPECT_FALSE(block->FinishMove);
    // Near the top again: without the restart the block would be at y = 0.
    EXPECT_GT(block->transform()->Position().y, start.y - 0.2f);
    EXPECT_EQ(block->startPos, start);
    engine.StepSeconds(2.5);
    // 2.5 of 5 seconds is half the fall, hence half the starting height; the tolerance takes up
    // the extra frames stepped since the restart.
    EXPECT_NEAR(block->transform()->Position().y, start.y / 2, 0.1f);
    EXPECT_EQ(guider->DrillStep(), 0);
    ExpectNoGameControllers();
    EXPECT_FALSE(log.ContainsError(""));

    block->GetHit(1);
    // One frame is enough here because the hit is given between frames, before the next frame's
    // routines; LateShot's hit needs a second one.
    engine.StepFrames(1);
    EXPECT_EQ(guider->DrillStep(), 1);
}

TEST_F(TutorialSceneTest, LoadingTheGameClearsEveryPoolAndReplacesTheTutorial) {
    // A bullet in flight and a death effect on its delayed return, both borrowed from pools.
    CtrPool* pools = CtrPool::Instance();
    engine::ObjectPool& pool = engine::ObjectPool::Current();
    // Held as Refs, which turn false once their objects are destroyed; raw pointers could not be
    // tested after the load.
    const engine::Ref<engine::GameObject> bullet = pool.Take(pools->Bullet.Get(), {0, 2, 0}, 0);
    const engine::Ref<engine::GameObject> effect =
        pool.Take(pools->BlockDeathVFX.Get(), {0, 3, 0}, 0);
    ASSERT_TRUE(bullet && effect);
    // The three second delay is still running when the scene is replaced one frame later, so the
    // load meets a return that is pending.
    pool.Return(effect.Get(), 3);

    guider->LoadGameScene();
    engine.StepFrames(1);
    EXPECT_FALSE(bullet);
    EXPECT_FALSE(effect);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "01_Game");
    EXPECT_EQ(engine.Scenes().FindFirstObjectOfType<Tutorial_Guider>(), nullptr);
    auto* manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->Tutorial);
    ASSERT_TRUE(engine.StepUntil(
        [&] { return manager->CurrentGameState() == Data::GameState::Idle; }, 600));
    // The game scene made its own pools again.
    EXPECT_GT(pool.InstanceCount(CtrPool::Instance()->Bullet.Get()), 0);
}

}  // namespace

// The sentence that asks for a swipe gets one: the piece slides, its gun still quiet until the
// drill.
TEST_F(TutorialSceneTest, ThePieceAnswersSwipesFromTheSentenceThatAsksForOne) {
    ASSERT_TRUE(engine.StepUntil(
        [&] {
            // Checked before pressing on, or the press would skip the awaited sentence. fullText
            // is the whole sentence, so this matches even while it is still being typed.
            if (dialogue->fullText == "Swipe to slide your piece.") return true;
            if (engine::GameObject* next = dialogue->NextButton.Get(); next->ActiveInHierarchy())
                dialogue->nextSentence();
            return false;
        },
        60 * 30));
    auto* player = engine.Scenes().FindFirstObjectOfType<Player>();
    EXPECT_TRUE(player->canMove);
    EXPECT_FALSE(player->shooter.Get()->allowAbility);
    const engine::Vector3 before = player->transform()->Position();
    for (const char* direction : {"Left", "Right", "Up", "Down"}) {
        engine::Input::Current().InjectSwipe(direction);
        engine.StepSeconds(0.5);
        // Stops at the first direction that moves the piece: a later opposite swipe could carry it
        // back to where it began and hide the movement.
        if (player->transform()->Position() != before) break;
    }
    EXPECT_NE(player->transform()->Position(), before);
}

// One colour scale for blocks: the tutorial's is the one the first level's starting gun gives.
TEST_F(TutorialSceneTest, BlocksShareTheGamesColourScale) {
    // The scale is a static that the game scene shares, so the tutorial's value is copied before
    // that scene loads.
    const float tutorialScale = DataController::max_normalBlock_hp;
    // With a scale above 1, a block of 1 hp sits below the top, which is why its colour must
    // differ from the maximum colour.
    EXPECT_GT(tutorialScale, 1);
    EXPECT_NE(guider->rightBlock->ColorAt(1), guider->rightBlock->maxHp_Color);
    engine::SaveStore::ForgetAll();
    engine.Scenes().LoadScene(1);
    ASSERT_TRUE(engine.StepUntil(
        [] { return Game_Manager::Instance()->CurrentGameState() == Data::GameState::Idle; }, 600));
    Game_Manager::Instance()->StartGame(Data::GameStartType::NewGame);
    EXPECT_FLOAT_EQ(DataController::max_normalBlock_hp, tutorialScale);
}
