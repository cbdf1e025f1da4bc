#include "ui/PlayPanel.h"

#include <gtest/gtest.h>

#include "ui/UITestScene.h"

namespace {

class UIPlayPanelTest : public uitest::UITest {};

TEST_F(UIPlayPanelTest, PressingSkipAsksTheGameManagerAndHidesTheButton) {
    Enter(Data::GameState::Idle, Data::GameState::None);
    Enter(Data::GameState::Game, Data::GameState::Idle);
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

}  // namespace
