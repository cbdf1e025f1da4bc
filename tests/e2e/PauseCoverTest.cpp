// The pause cover's three buttons in the real scenes, tapped where a player taps: RESUME goes
// on, RESTART is a retry counted as one that begins with the score the attempt began with, HOME
// leaves the level as lost for the menu with no card and no heart asked for and the field as a
// loss leaves it, and each is reported as the game reports it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/SaveStore.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "levels/TiltCamera.h"
#include "play/Block.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "play/Shooter.h"
#include "support/GameSession.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"
#include "ui/WinPanel.h"

namespace {

using State = Data::GameState;

// Plays a level with the bot, pauses it, taps one of the cover's buttons and checks the game
// state, the time scale, the saved counters and the analytics reports. PlayThenPause is the common
// start and leaves a paused game with a score above zero. The recorder copies each report it is
// given into the fixture's list, where Finished counts the ends of levels by outcome.
class Recorder : public engine::AnalyticsSink {
public:
    explicit Recorder(std::vector<engine::AnalyticsReport>& into) : into_(into) {}
    void Write(const engine::AnalyticsReport& report) override { into_.push_back(report); }

private:
    // A reference, so the test can read the reports while Analytics owns the sink; the list has to
    // outlive the recorder.
    std::vector<engine::AnalyticsReport>& into_;
};

class PauseCoverTest : public enginetest::GameSession {
protected:
    // One heart is stored before the session starts, so the Home test has a heart that could be
    // spent and can see that it was not.
    void SeedSave(engine::SaveStore& store) override {
        ASSERT_TRUE(store.SaveInt(Data::hearts_save_key, 1));
    }
    void SetUp() override {
        // Analytics is cleared of earlier state and given the recorder before the session starts,
        // so reports made during its start are recorded too.
        engine::Analytics::Main().Reset();
        engine::Analytics::Main().Initialize(std::make_unique<Recorder>(reports), {}, 0);
        GameSession::SetUp();
    }
    void TearDown() override {
        // Done while the fixture's list still exists, since the recorder writes into it by
        // reference.
        engine::Analytics::Main().Reset();
        GameSession::TearDown();
    }

    PlayPanel& Hud() { return *Ui().playPanel.Get(); }
    engine::Button* CoverButton(const char* name) {
        const engine::Transform* card = Hud().PauseCover->transform()->Find("Card");
        return card->Find(name)->gameObject()->GetComponent<engine::Button>();
    }
    // START, the level played by the bot until it has scored, then the pause button.
    void PlayThenPause() {
        Tap(StartButton());
        ScoreThenPause(0);
    }
    // The bot plays on until the score has grown past `from`, then the pause button.
    void ScoreThenPause(int from) {
        playing = true;
        ASSERT_TRUE(Until([&] { return data->Score > from; }, 60));
        playing = false;
        Pause();
    }
    void Pause() {
        Tap(Hud().Holder->transform()->Find("Pause")->gameObject()->GetComponent<engine::Button>());
        ASSERT_TRUE(Hud().IsPaused());
        ASSERT_EQ(engine::Time::TimeScale(), 0);
    }

    // From START on the saved run's score, three restarts each after the attempt has scored:
    // every one begins at that score again, on the HUD too, and the win that follows counts
    // only the points of its own attempt, in the score and in the high score.
    void RestartThriceThenWin() {
        const int start = data->Score;
        Tap(StartButton());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ScoreThenPause(start);
            Tap(CoverButton("Restart"));
            EXPECT_EQ(data->Score, start);
            EXPECT_EQ(Hud().text_Score->text, std::to_string(start));
        }
        // What the last attempt scores, kill by kill.
        int gained = 0, seen = data->Score;
        playing = true;
        ASSERT_TRUE(Until(
            [&] {
                gained += data->Score - seen;
                seen = data->Score;
                return State() == State::Result;
            },
            200));
        ASSERT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
        EXPECT_GT(gained, 0);
        EXPECT_EQ(data->Score, start + gained);
        EXPECT_EQ(data->HighScore, start + gained);
        EXPECT_EQ(
            engine::SaveStore::For(Data::SaveSettings()).LoadInt(Data::highscore_save_key, -1),
            start + gained);
    }

    Player& Piece() { return *PlayController::Instance()->m_Player.Get(); }
    // The menu's field after HOME: what a finished attempt leaves there.
    void ExpectTheFieldOfAFinishedAttempt() {
        const Shooter& gun = *Piece().shooter.Get();
        EXPECT_FALSE(gun.allowAbility);
        EXPECT_FALSE(gun.gameObject()
                         ->GetComponent<ShootProjectiles>()
                         ->line->gameObject()
                         ->ActiveInHierarchy())
            << "the aiming line is still drawn";
        EXPECT_FALSE(Piece().canMove);
        EXPECT_FALSE(PlayController::Instance()->tiltCamera->finishLine->ActiveSelf());
        EXPECT_EQ(engine.Scenes().FindFirstObjectOfType<Block>(), nullptr)
            << "a block is on the menu's field";
        // A swipe in the menu leaves the piece where it stands.
        const engine::Vector3 at = Piece().transform()->Position();
        engine::Input::Current().InjectSwipe("Right");
        Run(1);
        EXPECT_EQ(Piece().transform()->Position(), at);
    }
    int Finished(bool success) const {
        int count = 0;
        for (const auto& r : reports)
            count += r.event == "gameFinished" && r.fields.value("success", !success) == success;
        return count;
    }

    std::vector<engine::AnalyticsReport> reports;
};

TEST_F(PauseCoverTest, ResumeGoesOnWhereThePauseStopped) {
    PlayThenPause();
    // Exact equality is intended: at a time scale of 0 the frames run below must add nothing to
    // game time.
    const double frozen = engine::Time::GameTime();
    Run(1);
    EXPECT_EQ(engine::Time::GameTime(), frozen);
    Tap(CoverButton("Resume"));
    EXPECT_FALSE(Hud().IsPaused());
    Run(1);
    EXPECT_GT(engine::Time::GameTime(), frozen);
    EXPECT_EQ(State(), State::Game);
}

TEST_F(PauseCoverTest, RestartIsARetryCountedAsOne) {
    PlayThenPause();
    const int played = data->currentLevel_played_Counts;
    const int retried = data->currentLevel_Retry_Counts;
    Tap(CoverButton("Restart"));
    EXPECT_FALSE(Hud().IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(State(), State::Game);
    EXPECT_EQ(manager->CurrentStartGameType(), Data::GameStartType::Retry);
    EXPECT_EQ(data->currentLevel_played_Counts, played + 1);
    EXPECT_EQ(data->currentLevel_Retry_Counts, retried + 1);
    EXPECT_EQ(PlayController::Instance()->destroyedBlocks, 0);
    EXPECT_EQ(Finished(false) + Finished(true), 0) << "a retry reports nothing";

    // The level runs again from its first wave and can be won.
    playing = true;
    ASSERT_TRUE(Until([&] { return State() == State::Result; }, 200));
    EXPECT_EQ(LevelController::Instance()->Result(), Data::ResultType::Win);
}

// The case: each restart of level 1 used to add the points given up to the next try.
TEST_F(PauseCoverTest, RestartBeginsAtZeroOnAFirstLevel) {
    RestartThriceThenWin();
}

// A run that won level 1 with 500 points and saved them: level 2's restarts begin at 500.
class PauseCoverOnARunTest : public PauseCoverTest {
protected:
    void SeedSave(engine::SaveStore& store) override {
        PauseCoverTest::SeedSave(store);
        ASSERT_TRUE(store.SaveInt(Data::level_save_key, 1));
        ASSERT_TRUE(store.SaveInt(Data::score_save_key, 500));
        ASSERT_TRUE(store.SaveInt(Data::highscore_save_key, 500));
        // The upgrades the balance expects on level 2, so the bot wins it.
        const int steps = LevelBalance::ExpectedUpgradeSteps(1);
        ASSERT_TRUE(store.SaveInt(Data::damage_percent_save_key, steps));
        ASSERT_TRUE(store.SaveInt(Data::rate_percent_save_key, steps));
    }
};

TEST_F(PauseCoverOnARunTest, RestartBeginsAtTheRunsTotalBeforeTheLevel) {
    ASSERT_EQ(LevelController::Instance()->CurrentLevelNumber(), 2);
    ASSERT_EQ(data->Score, 500);
    RestartThriceThenWin();
}

TEST_F(PauseCoverTest, HomeLeavesTheLevelAsLostStraightForTheMenu) {
    PlayThenPause();
    const int lost = data->currentLevel_Lose_Counts;
    const int hearts = data->Hearts;
    ASSERT_GT(data->Score, 0);
    Tap(CoverButton("Home"));
    EXPECT_EQ(State(), State::Idle);
    EXPECT_FALSE(Hud().IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(data->currentLevel_Lose_Counts, lost + 1);
    EXPECT_EQ(data->Hearts, hearts);
    EXPECT_EQ(data->Score, 0);
    EXPECT_EQ(Finished(false), 1);
    Run(2);
    EXPECT_EQ(State(), State::Idle);
    EXPECT_FALSE(Shown(Ui().losePanel.Get()));
    EXPECT_FALSE(Shown(Ui().winPanel.Get()));
    EXPECT_TRUE(Shown(Ui().MainToolbar.Get()));
    ExpectTheFieldOfAFinishedAttempt();
}

// HOME while the camera still frames the level, before the piece and the spawners are on: the
// level never begins behind the menu.
TEST_F(PauseCoverTest, HomeDuringTheFramingLeavesNothingRunning) {
    Tap(StartButton());
    ASSERT_FALSE(Piece().canMove);
    Pause();
    Tap(CoverButton("Home"));
    ASSERT_EQ(State(), State::Idle);
    Run(5);
    EXPECT_EQ(State(), State::Idle);
    ExpectTheFieldOfAFinishedAttempt();
}

}  // namespace
