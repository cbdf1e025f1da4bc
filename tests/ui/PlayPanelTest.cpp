/*
 * Drives the in-game HUD through the shared scene fixture and checks its skip button and sliding
 * captions. The tests call the panel directly or through the manager, step the engine by frames or
 * seconds, then read label positions and count completion callbacks. Captions advance on scaled
 * game time, so the steps are sized to land just before and just after the 3 s mark. When the
 * manager has no interface reference, the completion runs without any stepping.
 */
#include "ui/PlayPanel.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/UITestScene.h"

namespace {

class UIPlayPanelTest : public uitest::UITest {};

TEST_F(UIPlayPanelTest, PressingSkipAsksTheGameManagerAndHidesTheButton) {
    Enter(Data::GameState::Idle, Data::GameState::None);
    Enter(Data::GameState::Game, Data::GameState::Idle);
    // The two transitions above already passed through Idle, so the journal is emptied here to let
    // the count of one below belong to the skip alone.
    journal.Clear();
    play->ShowSkipButton(0, 5);
    engine.StepFrames(1);
    ASSERT_TRUE(skipButton->ActiveSelf());

    skipButton->GetComponent<engine::Button>()->InvokeClick();
    EXPECT_FALSE(skipButton->ActiveSelf());
    EXPECT_EQ(gameManager->CurrentGameState(), Data::GameState::Idle);
    // The skip went through the game manager, so the panels heard of the new idle.
    EXPECT_EQ(journal.Count("play:OnIdle"), 1);
    EXPECT_FALSE(Shown(play));

    // The routine's own end deactivates it again, harmlessly.
    engine.StepSeconds(5.1);
    EXPECT_FALSE(skipButton->ActiveSelf());
}

// A null text means the wording is not checked, and bonus selects which of the two labels has its
// position followed.
struct CaptionCall {
    const char* what;
    std::function<void(PlayPanel&, std::function<void()>)> show;
    const char* text;
    bool bonus;
};

// Each caption slides in over 0.5 s, rests 2 s and leaves over 0.5 s, all on game time, and its
// completion comes 3 s after the call.
TEST_F(UIPlayPanelTest, CaptionsCrossTheScreenAndCompleteAfterThreeSecondsOfGameTime) {
    const CaptionCall calls[] = {
        {"wave number", [](PlayPanel& p, auto done) { p.ShowWaveInfo(3, done); }, "WAVE 3", false},
        {"wave text", [](PlayPanel& p, auto done) { p.ShowWaveInfo("Final Wave", done); },
         "Final Wave", false},
        {"bonus", [](PlayPanel& p, auto done) { p.ShowBonusInfo(done); }, nullptr, true},
        {"bonus through the manager",
         [this](PlayPanel&, auto done) { manager->ShowBonusLabel(done); }, nullptr, true},
        {"wave through the manager",
         [this](PlayPanel&, auto done) { manager->ShowWaveLabel("Boss Fight", done); },
         "Boss Fight", false},
    };
    for (const CaptionCall& call : calls) {
        SCOPED_TRACE(call.what);
        engine::RectTransform* label =
            call.bonus ? play->bonus_text.Get() : play->wave_info->rectTransform();
        int completions = 0;
        call.show(*play, [&] { ++completions; });
        if (call.text != nullptr) {
            EXPECT_EQ(play->wave_info->text, call.text);
        }

        engine.StepFrames(1);
        EXPECT_LT(label->AnchoredPosition().x, -900);
        engine.StepSeconds(0.5);
        EXPECT_NEAR(label->AnchoredPosition().x, 0, 1e-3);
        engine.StepSeconds(1.9);
        EXPECT_NEAR(label->AnchoredPosition().x, 0, 1e-3) << "rests in the middle";
        engine.StepSeconds(0.5);
        // One frame plus 0.5 + 1.9 + 0.5 s puts the clock just past 2.9 s, still short of the
        // completion; the next 0.2 s crosses 3 s.
        EXPECT_EQ(completions, 0);
        engine.StepSeconds(0.2);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(label->AnchoredPosition().x, 1000, 1e-3);
    }
}

TEST_F(UIPlayPanelTest, APausedGameHoldsTheCaptionAndAnEmptyCompletionIsFine) {
    int completions = 0;
    play->ShowWaveInfo(1, [&] { ++completions; });
    play->ShowWaveInfo(2, nullptr);
    engine.StepSeconds(1.0);
    engine::Time::SetTimeScale(0);
    engine.StepSeconds(5.0);
    EXPECT_EQ(completions, 0);
    engine::Time::SetTimeScale(1);
    // Game time adds up to 1.0 + 2.1 = 3.1 s, the 5 s at scale zero counting for nothing. The
    // first completion still arrives although a second caption was started right after it.
    engine.StepSeconds(2.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(UIPlayPanelTest, WithoutAHudTheCaptionsCompletionComesAtOnce) {
    manager->uIRef = nullptr;
    int completions = 0;
    manager->ShowWaveLabel(2, [&] { ++completions; });
    manager->ShowBonusLabel([&] { ++completions; });
    EXPECT_EQ(completions, 2);
}

}  // namespace
