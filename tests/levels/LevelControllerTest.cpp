/*
 * Drives the level controller through a game manager and checks which level it picks, which
 * results it keeps and which rewards it hands out. The index in DataController chooses the level;
 * StartGame, ReturnToMain and SkipLevel move the game on, and the controller's results and current
 * level are read after each step. The current level, the playing flag and the spawn controller are
 * reached through static members, so tests set up what they rely on. Build has to fill the
 * catalogue before it creates the manager.
 */
#include "levels/LevelController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Game_Manager.h"
#include "progress/DataController.h"
#include "spawning/Spawn_Controller.h"
#include "support/EngineFixture.h"

namespace {

using Result = Data::ResultType;

// Three groups of four levels named "g<group>-<level>", each with one wave on one cell.
std::vector<LevelGroup> ThreeGroupsOfFour() {
    // The names tell the position: the digits at index 1 and 3 of "g0-0" are overwritten, so group
    // 2, level 3 becomes "g2-3". This works for single digits only. Nothing here resizes levels,
    // so a new LevelGroup must already accept indexes 0 to 3.
    std::vector<LevelGroup> groups(3);
    for (int g = 0; g < 3; ++g) {
        for (int l = 0; l < 4; ++l) {
            auto level = std::make_shared<LevelData>();
            level->name = std::string("g0-0");
            level->name[1] = static_cast<char>('0' + g);
            level->name[3] = static_cast<char>('0' + l);
            level->Waves.resize(1);
            level->Waves[0].cells = {{0, 0, 0}};
            groups[g].levels[l] = level;
        }
    }
    return groups;
}

// The progress store, the level controller with its catalogue and a game manager that drives
// them; the manager initialises the controllers as it is created.
class LevelControllerTest : public enginetest::EngineTest {
protected:
    void SetUp() override { Build(ThreeGroupsOfFour()); }

    // The groups and the debug level are set before Game_Manager is added, because the controllers
    // are initialised at that moment and would otherwise start with an empty catalogue.
    void Build(std::vector<LevelGroup> groups, int levelIndex = 0) {
        engine::GameObject* controllers = MakeObject("Controllers");
        data = controllers->AddComponent<DataController>();
        level = controllers->AddComponent<LevelController>();
        level->LevelGroups = std::move(groups);
        data->DebugMode = true;
        data->overrideLevel = levelIndex;
        manager = MakeObject("Game_Manager")->AddComponent<Game_Manager>();
        // A static flag that outlives a single test, so it is cleared here to start each one
        // outside play.
        Game_Manager::IsPlaying = false;
    }

    // Gives a printable name even when there is no level, so a comparison fails with a message and
    // does not dereference null.
    std::string CurrentName() const {
        return LevelController::CurrentLevel() != nullptr ? LevelController::CurrentLevel()->name
                                                          : "(none)";
    }

    // Plain pointers to components that were added to game objects; the fixture never deletes
    // them.
    DataController* data = nullptr;
    LevelController* level = nullptr;
    Game_Manager* manager = nullptr;
};

TEST_F(LevelControllerTest, TheCatalogueRunsGroupByGroupAndRepeatsItsLastLevel) {
    struct Case {
        int index;
        const char* expected;
        // As the menu names it.
        int number;
        const char* logged;
    };
    // Twelve levels in groups of four: index 4 is the first of group 1, and 11 is 2 * 4 + 3, the
    // last of all. Outside 0 to 11 the nearest level is played, and the number shown stays within
    // 1 to 12. The cases share one controller and their order matters: 50 is silent because 12 has
    // already reported the end, and -3 comes back from there, so 13 reports it again.
    const Case cases[] = {
        {0, "g0-0", 1, nullptr},
        {3, "g0-3", 4, nullptr},
        {4, "g1-0", 5, nullptr},
        {11, "g2-3", 12, nullptr},
        {12, "g2-3", 12, "End Of Levels"},
        // Still past the end (every idle asks again): said once.
        {50, "g2-3", 12, nullptr},
        {-3, "g0-0", 1, "Level index -3 is below 0: playing the first level"},
        {13, "g2-3", 12, "End Of Levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        data->CurrentLevel_Index = c.index;
        // A new capture for each case, so it holds only what this one call logs.
        engine::LogCapture log;
        level->SetCurrentLevel();
        // Stays at 12 however often the level is chosen: the flat list must not grow with repeated
        // calls.
        EXPECT_EQ(level->Levels.size(), 12u);
        EXPECT_EQ(CurrentName(), c.expected);
        EXPECT_EQ(level->CurrentLevelNumber(), c.number);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            // The first line is read only when the check fails, and then there is at least one.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        }
    }
}

TEST_F(LevelControllerTest, AnEmptyCatalogueLeavesNoLevelAndSaysSo) {
    // SetUp has already built twelve levels, so the call must also drop a level picked from them
    // and not merely fail to find a new one.
    level->LevelGroups.clear();
    engine::LogCapture log;
    level->SetCurrentLevel();
    EXPECT_EQ(LevelController::CurrentLevel(), nullptr);
    EXPECT_TRUE(log.ContainsError("No levels to play"));
}

TEST_F(LevelControllerTest, RewardsComeInTheOrderCoinsGemsHearts) {
    struct Case {
        int coins, gems, hearts;
        std::vector<std::pair<Data::RewardType, int>> expected;
    };
    // A kind with an amount of 0 gets no entry. The second case follows one with two rewards and
    // expects none, so the list has to be rebuilt at each finish.
    const Case cases[] = {
        {30, 0, 2, {{Data::RewardType::Coins, 30}, {Data::RewardType::Heart, 2}}},
        {0, 0, 0, {}},
        {4,
         5,
         6,
         {{Data::RewardType::Coins, 4}, {Data::RewardType::Gems, 5}, {Data::RewardType::Heart, 6}}},
        {0, 3, 0, {{Data::RewardType::Gems, 3}}},
    };
    // A reference, so that the assignment below replaces the controller's own spawner and not a
    // local copy of the pointer.
    auto& spawner = Spawn_Controller::Instance()->rewardSpawner;
    spawner = std::make_shared<Reward_Spawner>(Data::BonusCount, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + "/" + std::to_string(c.gems) + "/" +
                     std::to_string(c.hearts));
        // Leaves the Result state of the case before and starts a new game, since a finish counts
        // only during play.
        manager->ReturnToMain();
        manager->StartGame(Data::GameStartType::NewGame);
        spawner->coinsCollected = c.coins;
        spawner->gemsCollected = c.gems;
        spawner->heartsCollected = c.hearts;
        level->OnLevelComplete();

        std::vector<std::pair<Data::RewardType, int>> got;
        for (const Data::RewardData& reward : level->rewards)
            got.emplace_back(reward.Reward_Type, reward.Amount);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(level->Result(), Result::Win);
        EXPECT_EQ(manager->CurrentGameState(), Data::GameState::Result);
    }
}

TEST_F(LevelControllerTest, AFinishOutsidePlayWinsNothing) {
    Spawn_Controller::Instance()->rewardSpawner =
        std::make_shared<Reward_Spawner>(Data::BonusCount, 5);
    Spawn_Controller::RewardSpawner()->coinsCollected = 9;
    manager->ReturnToMain();
    manager->StartGame(Data::GameStartType::NewGame);
    level->SetResultState(Result::Lose);
    // Without this the finish below might be an ordinary one during play, and the test would prove
    // nothing.
    ASSERT_FALSE(Game_Manager::IsPlaying);

    level->OnLevelComplete();
    EXPECT_EQ(level->Result(), Result::Lose);
    EXPECT_TRUE(level->rewards.empty());
}

TEST_F(LevelControllerTest, ResultsThroughLossContinueRetryAndWin) {
    int resultEntries = 0;
    // Adds 1 for each game event that carries the Result state, so a result entered twice would
    // show in the count.
    engine.Events().Subscribe<Data::GameEvent>(level, [&](Data::GameEvent& e) {
        resultEntries += e.CurrentGameState == Data::GameState::Result;
    });
    manager->ReturnToMain();
    ASSERT_EQ(CurrentName(), "g0-0");

    // A loss enters Result once, however often it is reported.
    manager->StartGame(Data::GameStartType::NewGame);
    level->SetResultState(Result::Lose);
    level->SetResultState(Result::Lose);
    EXPECT_EQ(resultEntries, 1);
    EXPECT_EQ(manager->CurrentGameState(), Data::GameState::Result);
    EXPECT_EQ(level->PreviousResult(), Result::None);

    // A continue clears the result but keeps what came before the loss.
    manager->StartGame(Data::GameStartType::Continue);
    EXPECT_EQ(level->Result(), Result::None);
    EXPECT_EQ(level->PreviousResult(), Result::None);

    // A retry after another loss keeps the loss as the previous result, on the same level.
    level->SetResultState(Result::Lose);
    manager->StartGame(Data::GameStartType::Retry);
    EXPECT_EQ(level->Result(), Result::None);
    EXPECT_EQ(level->PreviousResult(), Result::Lose);
    EXPECT_EQ(CurrentName(), "g0-0");

    // A win and the way back to the menu pick the next level.
    level->WinLevel();
    EXPECT_EQ(level->Result(), Result::Win);
    manager->ReturnToMain();
    EXPECT_EQ(level->Result(), Result::None);
    EXPECT_EQ(level->PreviousResult(), Result::Win);
    EXPECT_EQ(data->CurrentLevel_Index, 1);
    EXPECT_EQ(CurrentName(), "g0-1");
    // The first loss, the loss after the continue and the win. The loss reported twice in a row
    // counted once.
    EXPECT_EQ(resultEntries, 3);
}

TEST_F(LevelControllerTest, ASkipPicksTheNextLevelLikeAnIdle) {
    manager->ReturnToMain();
    manager->StartGame(Data::GameStartType::NewGame);
    // No result is set before the skip, so the step from index 0 to 1 does not depend on a win.
    manager->SkipLevel();
    EXPECT_EQ(data->CurrentLevel_Index, 1);
    EXPECT_EQ(CurrentName(), "g0-1");
    EXPECT_EQ(level->Result(), Result::None);
}

}  // namespace
