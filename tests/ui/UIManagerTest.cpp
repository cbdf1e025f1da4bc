/*
 * Drives the UI manager through pairs of current and previous game state, then checks which panel
 * calls reach the journal, what is visible on screen and when the timed skip button shows. Enter
 * takes the new state first and the previous one second, and the pair decides the outcome: Idle
 * coming from None initialises the panels, while Idle from Game or Result only notifies them. The
 * level's result is set before Result is entered, because the last panel to be called depends on
 * it. Engine time is stepped by hand, so the delays can be checked just before and just at their
 * limits.
 */
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UITestScene.h"

namespace {

using GameState = Data::GameState;
using ResultType = Data::ResultType;
using Lines = std::vector<std::string>;

// Adds nothing to its base: the manager, journal, level, data and scene objects used below all
// come from uitest::UITest.
class UIManagerTest : public uitest::UITest {};

// One manager serves the whole table, so the rows build on each other: the first row uses up the
// one-time initialisation, and the idle rows after it must see OnIdle instead.
TEST_F(UIManagerTest, EachStateReachesThePanelsInItsOwnOrder) {
    struct Case {
        const char* name;
        GameState state;
        GameState previous;
        ResultType result;
        // Expected journal entries as "panel:method", in call order.
        Lines calls;
        bool resultError;
    };
    const std::vector<Case> cases = {
        {"first idle",
         GameState::Idle,
         GameState::None,
         ResultType::None,
         {"common:InitializePanel", "toolbar:InitializePanel", "win:InitializePanel",
          "lose:InitializePanel", "play:InitializePanel"},
         false},
        {"idle after a result",
         GameState::Idle,
         GameState::Result,
         ResultType::None,
         {"common:OnIdle", "toolbar:OnIdle", "win:OnIdle", "lose:OnIdle", "play:OnIdle"},
         false},
        {"idle after a skip",
         GameState::Idle,
         GameState::Game,
         ResultType::None,
         {"common:OnIdle", "toolbar:OnIdle", "win:OnIdle", "lose:OnIdle", "play:OnIdle"},
         false},
        {"game",
         GameState::Game,
         GameState::Idle,
         ResultType::None,
         {"toolbar:OnGameStarted", "common:OnGameStarted", "play:OnGameStarted",
          "lose:OnGameStarted"},
         false},
        {"won",
         GameState::Result,
         GameState::Game,
         ResultType::Win,
         {"play:OnResult", "common:OnResult", "toolbar:OnResult", "win:OnResult"},
         false},
        {"lost",
         GameState::Result,
         GameState::Game,
         ResultType::Lose,
         {"play:OnResult", "common:OnResult", "toolbar:OnResult", "lose:OnResult"},
         false},
        {"no result",
         GameState::Result,
         GameState::Game,
         ResultType::None,
         {"play:OnResult", "common:OnResult", "toolbar:OnResult"},
         true},
        {"unknown result",
         GameState::Result,
         GameState::Game,
         static_cast<ResultType>(7),
         {"play:OnResult", "common:OnResult", "toolbar:OnResult"},
         true},
        {"none", GameState::None, GameState::Idle, ResultType::None, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the entries of earlier rows would pile up and the exact comparison below
        // would fail from the second row on.
        journal.Clear();
        // Set before Enter, so that a Result state is handled with this row's result.
        level->SetResult(c.result);
        engine::LogCapture log;
        Enter(c.state, c.previous);
        // Compares whole lists, so a missing, an extra and a misplaced call each fail the row.
        EXPECT_EQ(journal.Entries(), c.calls);
        // Checked in both directions: a row with a known result must also stay free of the error.
        EXPECT_EQ(log.ContainsError("Result Error"), c.resultError);
    }
}

// Idle is entered three times. The first entry initialises, the other two give the OnIdle count of
// 2, and the skip button must end with the single listener it had after the first.
TEST_F(UIManagerTest, OnlyTheFirstIdleInitialisesAndWiresTheButtonsOnce) {
    auto* skip = skipButton->GetComponent<engine::Button>();
    Enter(GameState::Idle, GameState::None);
    EXPECT_EQ(skip->ListenerCount(), 1);

    Enter(GameState::Game, GameState::Idle);
    level->SetResult(ResultType::Win);
    Enter(GameState::Result, GameState::Game);
    Enter(GameState::Idle, GameState::Result);
    // This second round leaves the game without a result, so both ways back to the menu are
    // covered.
    Enter(GameState::Game, GameState::Idle);
    Enter(GameState::Idle, GameState::Game);

    EXPECT_EQ(journal.Count("common:InitializePanel"), 1);
    EXPECT_EQ(journal.Count("play:InitializePanel"), 1);
    EXPECT_EQ(journal.Count("common:OnIdle"), 2);
    EXPECT_EQ(skip->ListenerCount(), 1);
}

TEST_F(UIManagerTest, PanelsFollowTheGameFromMenuToPlayToResultAndBack) {
    // 1500 coins are chosen to show the shortened form "1.5k" on the counter, while a score of 420
    // is written out in full.
    data->Coins = 1500;
    data->Score = 420;
    Enter(GameState::Idle, GameState::None);
    EXPECT_FALSE(skipButton->ActiveSelf());
    EXPECT_EQ(textCoin->text, "1.5k");

    Enter(GameState::Game, GameState::Idle);
    EXPECT_TRUE(Shown(play));
    EXPECT_EQ(play->text_Score->text, "420");
    // The toolbar gives way to the play panel during a game and returns with the result.
    EXPECT_FALSE(Active(bar));

    level->SetResult(ResultType::Lose);
    Enter(GameState::Result, GameState::Game);
    EXPECT_FALSE(Shown(play));
    EXPECT_TRUE(Active(bar));

    // A skip back to the menu hides the HUD like a result does.
    Enter(GameState::Game, GameState::Result);
    EXPECT_TRUE(Shown(play));
    Enter(GameState::Idle, GameState::Game);
    EXPECT_FALSE(Shown(play));
    EXPECT_TRUE(Active(bar));
}

// The fixture has already created the manager, so its registration and subscription are checked
// without entering a state. The cover starts active and within 0.25 seconds is fully transparent
// and switched off.
TEST_F(UIManagerTest, CreationRegistersSubscribesAndUncoversTheScreen) {
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_TRUE(engine.Events().IsSubscribed<Data::GameEvent>(manager));
    EXPECT_TRUE(fade->gameObject()->ActiveSelf());
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(fade->color.a, 0);
    EXPECT_FALSE(fade->gameObject()->ActiveSelf());
}

TEST_F(UIManagerTest, SkipButtonComesAfterTenRealSecondsForFiveEvenWhilePaused) {
    Enter(GameState::Idle, GameState::None);
    Enter(GameState::Game, GameState::Idle);
    // With the time scale at zero scaled time stands still, so the button can only appear below if
    // its delay runs on real time.
    engine::Time::SetTimeScale(0);
    manager->ShowSkipLevel();

    // The delay is bracketed: hidden at 9.9 seconds, shown at 10, still shown at 14.9 and hidden
    // again at 15.
    engine.StepSeconds(9.9);
    EXPECT_FALSE(skipButton->ActiveSelf());
    engine.StepSeconds(0.1);
    EXPECT_TRUE(skipButton->ActiveSelf());
    engine.StepSeconds(4.9);
    EXPECT_TRUE(skipButton->ActiveSelf());
    engine.StepSeconds(0.1);
    EXPECT_FALSE(skipButton->ActiveSelf());
}

// The offer belongs to its attempt: a win, a loss or the menu ends it whether its button is still
// to come or already up, and a new attempt's offer replaces the one before.
TEST_F(UIManagerTest, TheEndOfTheAttemptEndsItsSkipOffer) {
    const struct {
        const char* name;
        GameState state;
        ResultType result;
    } ends[] = {
        {"won", GameState::Result, ResultType::Win},
        {"lost", GameState::Result, ResultType::Lose},
        {"menu", GameState::Idle, ResultType::None},
    };
    Enter(GameState::Idle, GameState::None);
    for (const auto& end : ends) {
        // The button is up from 10 to 15 seconds after the call, so 5 ends the attempt while the
        // button is still to come and 12 while it is showing.
        for (double into : {5.0, 12.0}) {
            SCOPED_TRACE(std::string(end.name) + " at " + std::to_string(into));
            Enter(GameState::Game, GameState::Idle);
            manager->ShowSkipLevel();
            engine.StepSeconds(into);
            ASSERT_EQ(skipButton->ActiveSelf(), into > 10);
            level->SetResult(end.result);
            Enter(end.state, GameState::Game);
            EXPECT_FALSE(skipButton->ActiveSelf());
            engine.StepSeconds(15);
            EXPECT_FALSE(skipButton->ActiveSelf());
            // Clears the result before the return to the menu, so that it does not carry over into
            // the next round.
            level->SetResult(ResultType::None);
            // Each round starts a game from the menu; the "menu" row is already there.
            if (end.state != GameState::Idle) Enter(GameState::Idle, end.state);
        }
    }

    Enter(GameState::Game, GameState::Idle);
    manager->ShowSkipLevel();
    engine.StepSeconds(6);
    // The second call at 6 seconds restarts the wait, so the button is due at 6 + 10 = 16 seconds
    // and gone at 21.
    manager->ShowSkipLevel();
    engine.StepSeconds(9.9);
    EXPECT_FALSE(skipButton->ActiveSelf()) << "the first offer showed";
    engine.StepSeconds(0.1);
    EXPECT_TRUE(skipButton->ActiveSelf());
    engine.StepSeconds(5);
    EXPECT_FALSE(skipButton->ActiveSelf());
}

TEST_F(UIManagerTest, AMissingPanelIsReportedAndTheOthersStillFollow) {
    // Dropped before the first idle, so the manager meets the gap while it initialises the panels.
    // The other four must still be called, in their usual order.
    ref->winPanel.Reset();
    engine::LogCapture log;
    Enter(GameState::Idle, GameState::None);
    EXPECT_TRUE(log.ContainsError("UIRef has no winPanel"));
    EXPECT_EQ(journal.Entries(), (Lines{"common:InitializePanel", "toolbar:InitializePanel",
                                        "lose:InitializePanel", "play:InitializePanel"}));
}

}  // namespace
