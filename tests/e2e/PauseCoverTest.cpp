// The pause cover's three buttons in the real scenes, tapped where a player taps: RESUME goes
// on, RESTART is a retry counted as one, HOME leaves the level as lost for the menu with no card
// and no heart asked for, and each is reported as the game reports it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/SaveStore.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"
#include "support/GameSession.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"
#include "ui/WinPanel.h"

namespace {

using State = Data::GameState;

class Recorder : public engine::AnalyticsSink {
public:
    explicit Recorder(std::vector<engine::AnalyticsReport>& into) : into_(into) {}
    void Write(const engine::AnalyticsReport& report) override { into_.push_back(report); }

private:
    std::vector<engine::AnalyticsReport>& into_;
};

class PauseCoverTest : public enginetest::GameSession {
protected:
    void SeedSave(engine::SaveStore& store) override {
        ASSERT_TRUE(store.SaveInt(Data::hearts_save_key, 1));
    }
    void SetUp() override {
        engine::Analytics::Main().Reset();
        engine::Analytics::Main().Initialize(std::make_unique<Recorder>(reports), {}, 0);
        GameSession::SetUp();
    }
    void TearDown() override {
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
        playing = true;
        ASSERT_TRUE(Until([&] { return data->Score > 0; }, 60));
        playing = false;
        Tap(Hud().Holder->transform()->Find("Pause")->gameObject()->GetComponent<engine::Button>());
        ASSERT_TRUE(Hud().IsPaused());
        ASSERT_EQ(engine::Time::TimeScale(), 0);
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
}

}  // namespace
