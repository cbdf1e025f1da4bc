#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "ui/PlayPanel.h"
#include "ui/UITestScene.h"

namespace {

// The HUD with its pause cover, in play: the cover hidden, game time running.
class PlayPanelPauseTest : public uitest::UITest {
protected:
    engine::Input& input = engine::Input::Current();
    engine::GameObject* cover = nullptr;

    void SetUp() override {
        UITest::SetUp();
        cover = Widget("PauseCover", play->Holder->transform())->gameObject();
        cover->SetActive(false);
        play->PauseCover = cover;
        Enter(Data::GameState::Idle, Data::GameState::None);
        Enter(Data::GameState::Game, Data::GameState::Idle);
        ASSERT_TRUE(Shown(play));
    }

    bool Paused() const { return engine::Time::TimeScale() == 0 && cover->ActiveSelf(); }
    bool Running() const { return engine::Time::TimeScale() == 1 && !cover->ActiveSelf(); }

    void Press(const std::string& key) {
        input.KeyDown(key);
        engine.StepFrames(1);
        input.KeyUp(key);
        engine.StepFrames(1);
    }
};

TEST_F(PlayPanelPauseTest, ThePauseHoldsGameTimeWhileRealTimeRunsOn) {
    int completions = 0;
    play->ShowWaveInfo(4, [&] { ++completions; });
    play->ShowSkipButton(1, 5);
    engine.StepSeconds(0.25);
    play->PauseButton();
    ASSERT_TRUE(Paused());
    const float heldX = play->wave_info->rectTransform()->AnchoredPosition().x;

    engine.StepSeconds(4);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(play->wave_info->rectTransform()->AnchoredPosition().x, heldX);
    // The skip button keeps real time: it shows under the cover.
    EXPECT_TRUE(skipButton->ActiveSelf());

    play->UnPause();
    EXPECT_TRUE(Running());
    engine.StepSeconds(2.7);
    EXPECT_EQ(completions, 0) << "the caption had 2.75 s left";
    engine.StepSeconds(0.1);
    EXPECT_EQ(completions, 1);
}

// Escape and P each pause and then resume, but only while the HUD is on screen, and only on
// the press: the release and other keys change nothing.
TEST_F(PlayPanelPauseTest, EscapeAndPToggleThePauseWhileTheHudIsShown) {
    for (const char* key : {"Escape", "P"}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_TRUE(Paused());
        Press(key);
        EXPECT_TRUE(Running());
    }
    for (const char* other : {"Space", "Return", "O", "p"}) {
        Press(other);
        EXPECT_TRUE(Running()) << other;
    }

    Enter(Data::GameState::Result, Data::GameState::Game);
    ASSERT_FALSE(Shown(play));
    for (const char* key : {"Escape", "P"}) {
        Press(key);
        EXPECT_TRUE(Running()) << key << " on the result screen";
    }
}

struct WindowAway {
    const char* what;
    std::function<void(engine::Input&)> away;
    std::function<void(engine::Input&)> back;
};

// A game left behind another window or minimised pauses, and stays paused on return until the
// player resumes it; a hidden HUD lets the window come and go.
TEST_F(PlayPanelPauseTest, LosingFocusOrMinimisingPausesUntilThePlayerResumes) {
    const WindowAway cases[] = {
        {"focus", [](engine::Input& in) { in.FocusLost(); },
         [](engine::Input& in) {
             in.FocusGained();
         }},
        {"minimise", [](engine::Input& in) { in.Minimized(); },
         [](engine::Input& in) {
             in.Restored();
         }},
    };
    for (const WindowAway& c : cases) {
        SCOPED_TRACE(c.what);
        c.away(input);
        engine.StepFrames(1);
        EXPECT_TRUE(Paused());
        c.back(input);
        engine.StepFrames(1);
        EXPECT_TRUE(Paused()) << "coming back does not resume";
        // Going away again while paused must not toggle it off.
        c.away(input);
        engine.StepFrames(1);
        EXPECT_TRUE(Paused());
        c.back(input);
        Press("Escape");
        EXPECT_TRUE(Running());
    }

    Enter(Data::GameState::Idle, Data::GameState::Game);
    for (const WindowAway& c : cases) {
        c.away(input);
        engine.StepFrames(1);
        c.back(input);
        engine.StepFrames(1);
        EXPECT_TRUE(Running()) << c.what << " in the menu";
    }
}

// A skip taken while paused leaves for the menu; the menu must not stay frozen, and the next
// game starts running.
TEST_F(PlayPanelPauseTest, LeavingTheHudWhilePausedResumes) {
    play->PauseButton();
    ASSERT_TRUE(Paused());
    play->SkipLevel();
    EXPECT_FALSE(Shown(play));
    EXPECT_TRUE(Running());
    Enter(Data::GameState::Game, Data::GameState::Idle);
    EXPECT_TRUE(Running());
}

TEST_F(PlayPanelPauseTest, WithoutACoverThePauseIsRefused) {
    play->PauseCover = nullptr;
    engine::LogCapture log;
    play->PauseButton();
    EXPECT_TRUE(log.ContainsError("PlayPanel has no PauseCover"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Press("P");
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
