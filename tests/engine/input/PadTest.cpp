// A game controller: the d-pad and the left stick swipe and walk a visible focus through the
// buttons a finger could press, A presses the focused one, the other buttons reach the game as
// "Pad..." keys, and a controller's coming and going is published.

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/PadEvent.h"
#include "engine/input/PadFocus.h"
#include "engine/widgets/Graphic.h"

using namespace engine;
using inputtest::InputTest;

namespace {

class PadTest : public InputTest {
protected:
    void Pad(const char* button) {
        input.PadButton(button, true);
        Step();
        input.PadButton(button, false);
        Step();
    }
    Button* Focused() { return input.Focus().Focused(); }
};

// A menu of three buttons in a column and one beside the middle one; the big one is the start.
TEST_F(PadTest, TheDpadWalksAFocusThatAPresses) {
    Button* top = ButtonAt("top", Root(), {340, 300, 400, 150});
    Button* middle = ButtonAt("middle", Root(), {340, 800, 400, 150});
    Button* side = ButtonAt("side", Root(), {850, 820, 150, 120});
    Button* start = ButtonAt("start", Root(), {240, 1400, 600, 220});
    int clicks[4] = {};
    Count(top, clicks[0]);
    Count(middle, clicks[1]);
    Count(side, clicks[2]);
    Count(start, clicks[3]);

    // The first press shows the focus on the biggest button and clicks nothing.
    Pad("A");
    EXPECT_EQ(Focused(), start);
    EXPECT_TRUE(start->IsFocused());
    EXPECT_TRUE(start->gameObject()->GetComponent<Graphic>()->FocusRing());
    EXPECT_EQ(clicks[3], 0);

    struct Step {
        const char* pad;
        Button* focused;
    } const walk[] = {
        {"DpadUp", middle},   {"DpadUp", top},     {"DpadUp", top},  // nothing further up
        {"DpadDown", middle}, {"DpadRight", side}, {"DpadLeft", middle}, {"DpadDown", start},
    };
    for (const Step& step : walk) {
        Pad(step.pad);
        EXPECT_EQ(Focused(), step.focused) << step.pad;
    }
    EXPECT_FALSE(middle->IsFocused()) << "one ring at a time";
    Pad("A");
    EXPECT_EQ(clicks[3], 1);
    // The d-pad swiped all along, for a piece that may be listening.
    EXPECT_EQ(heard.size(), std::size(walk));

    // A finger takes over: the focus hides.
    Click({100, 100});
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(start->IsFocused());
}

TEST_F(PadTest, OnlyButtonsAFingerCouldPressTakeTheFocus) {
    Button* open = ButtonAt("open", Root(), {340, 300, 400, 150});
    Button* covered = ButtonAt("covered", Root(), {240, 1400, 600, 220});
    Button* off = ButtonAt("off", Root(), {240, 900, 600, 220});
    Button* pause = ButtonAt("pause", Root(), {0, 0, 700, 250});
    off->interactable = false;
    pause->padFocusable = false;
    CoverAt("card", Root(), {0, 1300, 1080, 500});
    Pad("DpadDown");
    EXPECT_EQ(Focused(), open);
    Pad("DpadDown");
    EXPECT_EQ(Focused(), open);
    (void)covered;

    // With no button to walk, the d-pad is only a swipe.
    heard.clear();
    open->gameObject()->SetActive(false);
    Pad("DpadLeft");
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"Left"});
}

TEST_F(PadTest, TheStickSwipesOncePerPushAndTheOtherButtonsAreKeys) {
    struct Move {
        const char* axis;
        float value;
    } const moves[] = {
        {"LeftX", 0.3f},  {"LeftX", 0.6f},  // pushed right
        {"LeftX", 0.9f},  {"LeftX", 0.4f},  // still out: nothing more
        {"LeftX", 0.2f},                    // back at rest
        {"LeftY", -0.8f},                   // up (y down, as on the canvas)
        {"LeftY", 0.0f},  {"LeftX", -0.55f}, {"LeftY", 0.2f},
    };
    for (const Move& move : moves) {
        input.PadAxis(move.axis, move.value);
        Step();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Right", "Up", "Left"}));

    heard.clear();
    int removed = 0;
    engine.Events().Subscribe<PadEvent>(listener, [&removed](PadEvent& e) {
        if (!e.connected) ++removed;
    });
    input.PadConnected(true);
    Step();
    EXPECT_EQ(input.PadCount(), 1);
    Pad("Start");
    Pad("B");
    input.PadConnected(false);
    Step();
    EXPECT_EQ(input.PadCount(), 0);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"PadStart down", "PadStart up", "PadB down", "PadB up"}));
}

}  // namespace
