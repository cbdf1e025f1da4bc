// A game played with a controller alone: the d-pad walks the menu's and the cards' buttons
// under a visible focus and A presses, the d-pad slides the piece, Start pauses and resumes, B
// backs out of the pause, and a controller pulled out mid-level pauses the game.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"
#include "play/Player.h"
#include "support/GameSession.h"
#include "ui/LosePanel.h"
#include "ui/PlayPanel.h"

namespace {

using State = Data::GameState;

class GamepadTest : public enginetest::GameSession {
protected:
    void Pad(const char* button) {
        engine::Input::Current().PadButton(button, true);
        Frame();
        engine::Input::Current().PadButton(button, false);
        Frame();
    }
    // The d-pad that way until the focus is on the button, at most `steps` presses.
    bool FocusBy(const char* dpad, const engine::Button* button, int steps = 8) {
        for (int i = 0; i < steps && Focused() != button; ++i) Pad(dpad);
        return Focused() == button;
    }
    engine::Button* Focused() { return engine::Input::Current().Focus().Focused(); }
    bool Paused() { return Ui().playPanel->IsPaused(); }
};

TEST_F(GamepadTest, AControllerDrivesTheMenuAndALevel) {
    engine::Input::Current().PadConnected(true);
    Frame();

    // The first press shows the focus; the d-pad takes it to START, A presses it.
    Pad("A");
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(State(), State::Idle);
    ASSERT_TRUE(FocusBy("DpadUp", StartButton()) || FocusBy("DpadDown", StartButton()));
    EXPECT_TRUE(StartButton()->IsFocused());
    Pad("A");
    ASSERT_EQ(State(), State::Game);
    EXPECT_EQ(Focused(), nullptr) << "the menu's focus went with the menu";

    // In play the d-pad slides the piece and no focus wanders onto the HUD.
    Run(1.5);
    Player* piece = PlayController::Instance()->m_Player.Get();
    bool slid = false;
    for (const char* way : {"DpadRight", "DpadDown", "DpadUp", "DpadLeft"}) {
        const engine::Vector3 before = piece->transform()->Position();
        Pad(way);
        Run(0.5);
        slid |= piece->transform()->Position() != before;
    }
    EXPECT_TRUE(slid) << "the d-pad slides the piece";
    EXPECT_EQ(Focused(), nullptr);

    // Start pauses and resumes; B backs out of the pause.
    Pad("Start");
    EXPECT_TRUE(Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Pad("Start");
    EXPECT_FALSE(Paused());
    Pad("Start");
    Pad("B");
    EXPECT_FALSE(Paused());
    Pad("B");
    EXPECT_FALSE(Paused()) << "B in play is no pause";

    // Pulled out mid-level: the game holds; plugged back, Start goes on.
    engine::Input::Current().PadConnected(false);
    Frame();
    EXPECT_TRUE(Paused());
    engine::Input::Current().PadConnected(true);
    Frame();
    Pad("Start");
    EXPECT_FALSE(Paused());

    // Standing still loses; on the card the d-pad reaches OK, and A takes the game home.
    ASSERT_TRUE(Until([&] { return State() == State::Result; }, 120));
    ASSERT_TRUE(Until([&] { return Shown(Ui().losePanel.Get()); }, 2));
    Run(1.5);
    engine::Button* ok = Ui().losePanel->OKButton.Get();
    Pad("DpadDown");
    ASSERT_TRUE(FocusBy("DpadDown", ok));
    Pad("A");
    ASSERT_TRUE(Until([&] { return State() == State::Idle; }, 3));
}

}  // namespace
