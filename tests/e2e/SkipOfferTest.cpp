// The skip offer in the real scenes, on a level started for the third time: it belongs to the
// attempt it was made for and shows ten real seconds into it, for five. A restart, HOME, a skip,
// a loss with its retry or continue each end the offer of the attempt before, so no button of an
// earlier attempt ever shows on a later one, or on the menu.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/SaveStore.h"
#include "levels/LevelController.h"
#include "support/GameSession.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"

namespace {

using State = Data::GameState;

constexpr double kOfferDelay = 10, kOfferShown = 5;
// A frame either way: the offer counts from the frame that starts the attempt.
constexpr double kFrame = 1.0 / 60 + 1e-6;

class SkipOfferTest : public enginetest::GameSession {
protected:
    // The blocks' columns are drawn: one seed, one run, whatever ran before.
    void SetUp() override {
        engine::Random::Global().Seed(1);
        GameSession::SetUp();
    }
    void SeedSave(engine::SaveStore& store) override {
        // Two plays of the level already: the next START is the third, which offers the skip.
        ASSERT_TRUE(store.SaveInt(Data::level_played_save_key, 2));
        ASSERT_TRUE(store.SaveInt(Data::hearts_save_key, 1));
    }

    PlayPanel& Hud() { return *Ui().playPanel.Get(); }
    // The button itself, whether or not the HUD around it is shown.
    bool SkipUp() { return Hud().skipButton->ActiveSelf(); }
    engine::Button* CoverButton(const char* name) {
        return Hud()
            .PauseCover->transform()
            ->Find("Card")
            ->Find(name)
            ->gameObject()
            ->GetComponent<engine::Button>();
    }
    void Pause() {
        Tap(Hud().Holder->transform()->Find("Pause")->gameObject()->GetComponent<engine::Button>());
        ASSERT_TRUE(Hud().IsPaused());
    }

    // Real seconds from now until the button shows, if it does within `seconds`.
    std::optional<double> SecondsUntilShown(double seconds) {
        const double from = engine::Time::RealTime();
        if (!Until([&] { return SkipUp(); }, seconds)) return std::nullopt;
        return engine::Time::RealTime() - from;
    }
    // The attempt begun a frame ago offers the skip ten seconds in, not before, for five (or
    // until the attempt ends, if that comes first).
    void ExpectItsOwnOffer() {
        const std::optional<double> shown = SecondsUntilShown(kOfferDelay + 2);
        ASSERT_TRUE(shown) << "no skip offered";
        EXPECT_NEAR(*shown, kOfferDelay, kFrame);
        const double from = engine::Time::RealTime();
        ASSERT_TRUE(Until([&] { return !SkipUp(); }, kOfferShown + 2));
        if (State() == State::Game) {
            EXPECT_NEAR(engine::Time::RealTime() - from, kOfferShown, kFrame);
        }
    }
    // START, then the level stood through until it is lost, with the button of its offer up.
    void LoseWhileTheOfferShows() {
        Tap(StartButton());
        const double from = engine::Time::RealTime();
        ASSERT_TRUE(Until([&] { return State() == State::Result; }, 60));
        const double lostAt = engine::Time::RealTime() - from;
        // The case the offer must not outlive: a loss while its button is up.
        ASSERT_GT(lostAt, kOfferDelay) << "the level must be lost while the offer shows";
        ASSERT_LT(lostAt, kOfferDelay + kOfferShown)
            << "the level must be lost while the offer shows";
        EXPECT_FALSE(SkipUp()) << "the loss left the button up";
        ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
    }
};

// A level whose fast blocks reach the finish line past a piece standing still 11.5 s in, while
// the offer shows.
class SkipOfferOnLevel7Test : public SkipOfferTest {
protected:
    std::optional<int> StartLevel() const override { return 7; }
};

TEST_F(SkipOfferTest, ARestartEndsTheOfferAndGetsItsOwn) {
    Tap(StartButton());
    Run(4);
    Pause();
    Tap(CoverButton("Restart"));
    ASSERT_EQ(State(), State::Game);
    ExpectItsOwnOffer();
}

TEST_F(SkipOfferTest, HomeEndsTheOffer) {
    Tap(StartButton());
    Run(4);
    Pause();
    Tap(CoverButton("Home"));
    ASSERT_EQ(State(), State::Idle);
    EXPECT_FALSE(SecondsUntilShown(kOfferDelay + kOfferShown)) << "the offer showed on the menu";
    Tap(StartButton());
    ExpectItsOwnOffer();
}

// SKIP taken as soon as it shows: the next level, never failed, offers nothing.
TEST_F(SkipOfferTest, ASkipEndsTheOffer) {
    const int level = LevelController::Instance()->CurrentLevelNumber();
    Tap(StartButton());
    ASSERT_TRUE(SecondsUntilShown(kOfferDelay + 2));
    Tap(Hud().skipButton->GetComponent<engine::Button>());
    ASSERT_EQ(State(), State::Idle);
    ASSERT_EQ(LevelController::Instance()->CurrentLevelNumber(), level + 1);
    Tap(StartButton());
    EXPECT_FALSE(SecondsUntilShown(kOfferDelay + kOfferShown + 1));
}

TEST_F(SkipOfferOnLevel7Test, ALossAndItsRetryEndTheOffer) {
    LoseWhileTheOfferShows();
    Tap(Ui().losePanel->RetryButton.Get());
    ASSERT_EQ(State(), State::Game);
    ExpectItsOwnOffer();
}

// A continue goes on in the attempt that was lost; that attempt's offer ended with the loss.
TEST_F(SkipOfferOnLevel7Test, ALossAndItsContinueEndTheOffer) {
    LoseWhileTheOfferShows();
    Tap(Ui().losePanel->ContinueButton.Get());
    ASSERT_EQ(State(), State::Game);
    ASSERT_EQ(manager->CurrentStartGameType(), Data::GameStartType::Continue);
    EXPECT_FALSE(Until([&] { return SkipUp() || State() != State::Game; }, kOfferDelay + 2));
    EXPECT_FALSE(SkipUp());
}

}  // namespace
