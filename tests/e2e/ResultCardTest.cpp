// The result card and the resources bar in the real scenes, through the buttons a player taps:
// a card takes one choice, and the bar always ends on the stored balances.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "game/Helper.h"
#include "levels/LevelController.h"
#include "play/Shooter.h"
#include "support/GameSession.h"
#include "ui/CommonUI.h"
#include "ui/LosePanel.h"
#include "ui/UI_ResourcesBar.h"
#include "ui/WinPanel.h"

namespace {

using State = Data::GameState;

class ResultCardTest : public enginetest::GameSession {
protected:
    void SeedSave(engine::SaveStore& store) override {
        ASSERT_TRUE(store.SaveInt(Data::hearts_save_key, 1));
    }

    // START, then stand still until the first level is lost and its card shows.
    void LoseTheFirstLevel() {
        Tap(StartButton());
        ASSERT_TRUE(Until([&] { return State() == State::Result; }, 120));
        ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
    }

    const UI_ResourcesBar& Bar() { return *Ui().commonUI->resourcesBar.Get(); }
    std::string CoinText() { return Bar().textCoin->text; }
};

// OK has begun its trip back to the menu; a RETRY or CONTINUE pressed on the same card in the
// second that follows is not taken, and the heart stays unspent.
TEST_F(ResultCardTest, AfterOKTheCardsOtherButtonsTakeNothing) {
    for (const char* second : {"RetryButton", "ContinueButton"}) {
        SCOPED_TRACE(second);
        const int hearts = data->Hearts;
        ASSERT_EQ(hearts, 1);
        LoseTheFirstLevel();
        LosePanel* card = Ui().losePanel.Get();
        engine::Button* other = std::string(second) == "RetryButton" ? card->RetryButton.Get()
                                                                     : card->ContinueButton.Get();
        ASSERT_TRUE(other->interactable);

        Tap(card->OKButton.Get());
        Run(0.4);
        Tap(other);
        EXPECT_EQ(State(), State::Result);
        EXPECT_EQ(data->Hearts, hearts);

        // OK's own way out still happens, and the menu stays the menu afterwards.
        ASSERT_TRUE(Until([&] { return State() == State::Idle; }, 2));
        Run(3);
        EXPECT_EQ(State(), State::Idle);
        EXPECT_EQ(data->Hearts, hearts);
        EXPECT_FALSE(Game_Manager::IsPlaying);
        EXPECT_FALSE(engine.Scenes().FindFirstObjectOfType<Shooter>()->allowAbility);
        EXPECT_EQ(CoinText(), Helper::FormatNumberAbbreviated(data->Coins));
    }
}

// The other way round: a CONTINUE taken, the card's OK can no longer send the game to the menu.
TEST_F(ResultCardTest, AContinueTakenLeavesOKNothingToDo) {
    LoseTheFirstLevel();
    LosePanel* card = Ui().losePanel.Get();
    // Both in one frame, as a finger and a mouse might.
    card->ContinuePlaying();
    card->OK();
    Run(2);
    EXPECT_EQ(State(), State::Game);
    EXPECT_EQ(manager->CurrentStartGameType(), Data::GameStartType::Continue);
    EXPECT_EQ(data->Hearts, 0);
}

// The coin gift's counter shows the old balance while the coins fly, then counts up once to the
// new one: never ahead of the coins and back.
TEST_F(ResultCardTest, TheCoinGiftsCounterCountsUpOnce) {
    Open(kShop);
    const int before = data->Coins;
    ASSERT_EQ(CoinText(), std::to_string(before));
    Tap(In(kShop, "Card/CoinsGift/Claim"));
    const int after = data->Coins;
    ASSERT_GT(after, before);
    ASSERT_LT(after, 1000) << "the counter's text must stay a plain number";
    std::vector<int> shown{std::stoi(CoinText())};
    for (int frame = 0; frame < 3 * 60; ++frame) {
        if (std::stoi(CoinText()) != shown.back()) shown.push_back(std::stoi(CoinText()));
        Frame();
    }
    EXPECT_EQ(shown.front(), before);
    EXPECT_EQ(shown.back(), after);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()))
        << ::testing::PrintToString(shown) << " goes down on the way";
    EXPECT_GT(shown.size(), 2U) << "no count-up";
}

// A gift claimed in the shop flies its coins to the bar, which counts up 0.8 s later; START
// hides the bar before the count-up begins, or in the middle of it. The card that follows shows
// the stored balance, and so does the menu after OK.
TEST_F(ResultCardTest, ACountUpMissedWhileTheBarWasHiddenEndsOnTheBalance) {
    for (double startAfter : {0.3, 1.0}) {
        SCOPED_TRACE(startAfter);
        engine::LogCapture log;
        Open(kShop);
        const int before = data->Coins;
        Tap(In(kShop, startAfter < 0.5 ? "Card/CoinsGift/Claim" : "Card/GemsGift/Claim"));
        ASSERT_TRUE(data->Coins > before || data->Gems > 0);
        Run(startAfter);
        Open(kMain);
        Tap(StartButton());
        ASSERT_TRUE(Until([&] { return State() == State::Result; }, 120));
        ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
        EXPECT_EQ(CoinText(), Helper::FormatNumberAbbreviated(data->Coins));
        EXPECT_EQ(Bar().textGem->text, Helper::FormatNumberAbbreviated(data->Gems));

        // OK's count-up runs into the menu, where the bar is shown.
        Tap(Ui().losePanel->OKButton.Get());
        ASSERT_TRUE(Until([&] { return State() == State::Idle; }, 2));
        Run(1.5);
        EXPECT_EQ(CoinText(), Helper::FormatNumberAbbreviated(data->Coins));
        EXPECT_FALSE(log.ContainsError("Cannot start a routine"));
    }
}

// A run that carried 500 points into level 1, against a best run of 100000: the card names the
// level's own points and the run's total apart, on a loss (the total a continue would keep) and
// on a win (no new high score, since the run is still short of the best).
class ScoreCardTest : public enginetest::GameSession {
protected:
    static constexpr int kCarried = 500;
    void SeedSave(engine::SaveStore& store) override {
        ASSERT_TRUE(store.SaveInt(Data::score_save_key, kCarried));
        ASSERT_TRUE(store.SaveInt(Data::highscore_save_key, 100000));
        ASSERT_TRUE(store.SaveInt(Data::hearts_save_key, 1));
    }
    std::string Points(int points) { return "LEVEL 1   POINTS " + std::to_string(points); }
};

TEST_F(ScoreCardTest, TheCardNamesTheLevelsPointsAndTheRunsTotal) {
    Tap(StartButton());
    playing = true;
    ASSERT_TRUE(Until([&] { return data->Score > kCarried; }, 60));
    playing = false;
    ASSERT_TRUE(Until([&] { return State() == State::Result; }, 120));
    ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
    const LosePanel* lose = Ui().losePanel.Get();
    const int lostRun = data->cachedScore;
    EXPECT_EQ(lose->text_Summary->text, Points(lostRun - kCarried));
    EXPECT_EQ(lose->text_Total->text, "RUN TOTAL " + std::to_string(lostRun));

    // Continued and won: the level's points count on from before the loss.
    Tap(lose->ContinueButton.Get());
    playing = true;
    ASSERT_TRUE(Until([&] { return State() == State::Result; }, 300));
    playing = false;
    ASSERT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
    ASSERT_TRUE(Until([&] { return Shown(Ui().winPanel.Get()); }, 2));
    const WinPanel* win = Ui().winPanel.Get();
    EXPECT_EQ(win->text_Summary->text, Points(data->Score - kCarried));
    EXPECT_EQ(win->text_Total->text, "RUN TOTAL " + std::to_string(data->Score));
    EXPECT_FALSE(win->newHighScore->ActiveSelf());
}

}  // namespace
