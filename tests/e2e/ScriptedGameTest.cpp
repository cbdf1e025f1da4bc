// A whole game through the input a player gives: taps on the menu's and the cards' buttons,
// keys for the pause, swipes for the piece. The save starts with one heart for the continue.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "progress/DataController.h"
#include "support/GameSession.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"
#include "ui/Toolbar.h"
#include "ui/WinPanel.h"

namespace {

using State = Data::GameState;
using Start = Data::GameStartType;

class ScriptedGameTest : public enginetest::GameSession {
protected:
    // An earlier session left one heart.
    void SeedSave(engine::SaveStore& store) override {
        ASSERT_TRUE(store.SaveInt(Data::hearts_save_key, 1));
    }
};

TEST_F(ScriptedGameTest, StartPauseLoseContinueRetryWinAndBackToTheMenu) {
    ASSERT_EQ(data->Hearts, 1);
    const int coinsBefore = data->Coins;

    // START on the main panel.
    Tap(StartButton());
    ASSERT_EQ(manager->CurrentGameState(), State::Game);
    EXPECT_TRUE(Shown(Ui().playPanel.Get()));

    // Escape pauses under the cover, P resumes.
    Run(1.5);
    Key("Escape");
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(Ui().playPanel->PauseCover->ActiveSelf());
    Key("P");
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    // Standing still on the first level loses it.
    ASSERT_TRUE(Until([&] { return manager->CurrentGameState() == State::Result; }, 120));
    EXPECT_EQ(LevelController::Instance()->Result(), Data::ResultType::Lose);
    ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));

    // CONTINUE, paid with the saved heart.
    Tap(Ui().losePanel->ContinueButton.Get());
    EXPECT_EQ(manager->CurrentStartGameType(), Start::Continue);
    EXPECT_EQ(data->Hearts, 0);
    EXPECT_FALSE(Shown(Ui().losePanel.Get()));

    // Lost again: no second continue in this attempt, so RETRY.
    ASSERT_TRUE(Until([&] { return manager->CurrentGameState() == State::Result; }, 120));
    ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
    EXPECT_FALSE(Ui().losePanel->ContinueButton->gameObject()->ActiveSelf());
    Tap(Ui().losePanel->RetryButton.Get());
    EXPECT_EQ(manager->CurrentStartGameType(), Start::Retry);

    // This time the piece swipes to the blocks' lanes and the level is won.
    playing = true;
    ASSERT_TRUE(Until([&] { return manager->CurrentGameState() == State::Result; }, 300));
    playing = false;
    ASSERT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
    ASSERT_TRUE(Until([&] { return Shown(Ui().winPanel.Get()); }, 2));

    // OK credits the coins and goes back to the menu, on the next level.
    Tap(Ui().winPanel->OKButton.Get());
    ASSERT_TRUE(Until([&] { return manager->CurrentGameState() == State::Idle; }, 3));
    EXPECT_GT(data->Coins, coinsBefore);
    EXPECT_EQ(data->CurrentLevel_Index, 1);
    Run(0.6);
    EXPECT_TRUE(Shown(Ui().MainToolbar.Get()));
    EXPECT_FALSE(Shown(Ui().winPanel.Get()));

    // The save holds it: a later launch finds the next level and the heart spent.
    engine::SaveStore::ForgetAll();
    engine::SaveStore store(engine.Settings().MakeSaveSettings());
    EXPECT_EQ(store.LoadInt(Data::level_save_key, -1), 1);
    EXPECT_EQ(store.LoadInt(Data::hearts_save_key, -1), 0);
    EXPECT_EQ(store.LoadInt(Data::coins_save_key, -1), data->Coins);
}

}  // namespace
