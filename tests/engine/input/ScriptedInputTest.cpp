// Playing a script: commands start on the frame their moment is reached (real time or frame
// number), gestures spread over the following frames, and all of it goes through the same input
// service the window feeds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;
using inputtest::InputTest;

namespace {

// Plays scripts through the input service one frame at a time and checks the swipes, clicks, key
// events and pointer states that come out, mostly by the frame they arrive in. Play only parses
// the text and hands it over; commands start, and gestures advance, while StepFrames runs. A
// second swipe subscriber fills log with the direction and frame number, beside the plain names
// the inherited listener collects. The first step after SetUp is frame 1, and script frame numbers
// use that same count.
class ScriptedInputTest : public InputTest {
protected:
    // Heard, with the frame it was heard in.
    std::vector<std::string> log;

    void SetUp() override {
        // The base set-up has to come first, since it prepares the fixture that MakeObject and the
        // subscription below rely on.
        InputTest::SetUp();
        input.Swipes().Subscribe(MakeObject("clock"), [this](const std::string& d) {
            log.push_back(d + " @" + std::to_string(Time::FrameCount()));
        });
    }

    void Play(const std::string& text) {
        std::vector<std::string> errors;
        auto script = InputScript::Parse(text, "test.input", errors);
        // A failed assertion returns from this helper only, so the calling test would carry on
        // with no new script playing.
        ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors[0]);
        // The script is moved into the service, and tests reach it afterwards through
        // input.Script().
        input.Play(std::move(*script));
    }
};

}  // namespace

TEST_F(ScriptedInputTest, CommandsStartWhenTheirRealTimeOrFrameIsReached) {
    // The lines are out of order on purpose and mix both clocks: each waits for its own moment, so
    // the third line is the first to run.
    Play("t0.5 swipe Up\nf3 swipe Left\nt0 swipe Down\nf45 swipe Right\n");
    engine.StepFrames(60);
    // Real time reaches 0.5 s in frame 30 (thirty sixtieths, within the clock's tolerance).
    EXPECT_EQ(log, (std::vector<std::string>{"Down @1", "Left @3", "Up @30", "Right @45"}));
    EXPECT_TRUE(input.Script()->Finished());
}

TEST_F(ScriptedInputTest, RealTimeRunsOnWhileTheGameIsPaused) {
    Play("t1 swipe Up\n");
    Time::SetTimeScale(0);
    // Each step is a sixtieth of a second, so 59 of them fall just short of the one second that
    // the next step reaches, even with game time stopped.
    engine.StepFrames(59);
    EXPECT_TRUE(log.empty());
    engine.StepFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"Up @60"});
    // The time scale is static and not part of this script, so the test puts it back to normal
    // speed.
    Time::SetTimeScale(1);
}

TEST_F(ScriptedInputTest, CommandsDueTogetherRunInLineOrder) {
    // Both f2 lines fall due together and keep their written order, Down before Left. The f5 line
    // stands first yet holds nothing back.
    Play("f5 swipe Right\nt0 swipe Up\nf2 swipe Down\nf2 swipe Left\n");
    engine.StepFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"Up @1"});
    engine.StepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"Up @1", "Down @2", "Left @2", "Right @5"}));
}

TEST_F(ScriptedInputTest, AClickPressesAndReleasesOverTwoFrames) {
    Button* play = ButtonAt("play", Root(), {340, 1500, 400, 200});
    std::vector<int64_t> clickedIn;
    play->AddListener([&clickedIn] { clickedIn.push_back(Time::FrameCount()); });
    Play("f10 click 540 1600\n");
    // Frame 10 has delivered only the press. The click fires on release, one frame later.
    engine.StepFrames(10);
    EXPECT_TRUE(play->IsPressed());
    EXPECT_TRUE(clickedIn.empty());
    engine.StepFrames(1);
    EXPECT_EQ(clickedIn, std::vector<int64_t>{11});
    EXPECT_FALSE(play->IsPressed());
    EXPECT_TRUE(input.Script()->Finished());
}

TEST_F(ScriptedInputTest, ADragGoesThroughTheSwipeDetector) {
    Play("f1 drag 300 1500 700 1500\nf20 drag 540 1500 540 1450\nf30 drag 600 1000 100 1000\n");
    engine.StepFrames(40);
    // 400 pixels in three steps: past the threshold at the first move, frame 2. The short drag
    // is no swipe.
    EXPECT_EQ(log, (std::vector<std::string>{"Right @2", "Left @31"}));

    // A higher threshold is crossed later in the same drag.
    log.clear();
    // Each move covers about 133 pixels, for totals of 133, 267 and 400, so only the third passes
    // 300.
    input.Swipes().threshold = 300;
    Play("f50 drag 300 1500 700 1500\n");
    engine.StepFrames(13);  // to frame 53: the press, then three moves
    EXPECT_EQ(log, std::vector<std::string>{"Right @53"});
    // The new script's drag is on kPointerBase + 1 even though an earlier script has already
    // played three drags.
    const int64_t pointer = ScriptedInput::kPointerBase + 1;
    EXPECT_TRUE(input.IsPointerDown(pointer));
    engine.StepFrames(1);  // released on the fourth frame after the press
    EXPECT_FALSE(input.IsPointerDown(pointer));
}

TEST_F(ScriptedInputTest, ADragWithCornersTurnsAtEachOfThem) {
    // Three frames a leg: pressed at 1, right through frame 4, up through 7, released at 8.
    Play("f1 drag 300 1500 700 1500 700 1000\n");
    // One press can swipe more than once: Right comes on the first move of the first leg, and Up
    // on the first move after the corner, about 167 pixels up.
    engine.StepFrames(7);
    EXPECT_EQ(log, (std::vector<std::string>{"Right @2", "Up @5"}));
    const int64_t pointer = ScriptedInput::kPointerBase + 1;
    EXPECT_TRUE(input.IsPointerDown(pointer));
    engine.StepFrames(1);
    EXPECT_FALSE(input.IsPointerDown(pointer));
}

TEST_F(ScriptedInputTest, ADragThatStartsOnAButtonIsNeitherClickNorSwipe) {
    Button* play = ButtonAt("play", Root(), {340, 1500, 400, 200});
    int clicks = 0;
    Count(play, clicks);
    // The button spans x 340 to 740 and y 1500 to 1700. The first drag ends inside it but travels
    // 300 pixels, the second leaves it, and the third moves only about 11 pixels and so still
    // counts as a click.
    Play("f1 drag 400 1600 700 1600\nf10 drag 400 1600 1000 1000\nf20 drag 400 1600 410 1605\n");
    engine.StepFrames(30);
    EXPECT_EQ(clicks, 1) << "only the drag that stayed within the slop";
    EXPECT_TRUE(log.empty());
}

TEST_F(ScriptedInputTest, AKeyIsPressedThenReleasedOnTheNextFrame) {
    std::vector<std::string> keys;
    engine.Events().Subscribe<KeyEvent>(MakeObject("hud"), [&keys](KeyEvent& e) {
        keys.push_back(e.key + (e.down ? " down @" : " up @") + std::to_string(Time::FrameCount()));
    });
    // Both keys go down in frame 4, but Left is a direction key: it arrives as a swipe and never
    // as a key event, so keys holds Escape alone.
    Play("f4 key Escape\nf4 key Left\n");
    engine.StepFrames(6);
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape down @4", "Escape up @5"}));
    EXPECT_EQ(log, std::vector<std::string>{"Left @4"});
}

TEST_F(ScriptedInputTest, OverlappingGesturesUseTheirOwnPointers) {
    Button* fire = ButtonAt("fire", Root(), {0, 1700, 300, 200});
    int clicks = 0;
    Count(fire, clicks);
    // The drag is pressed in frame 1 and released in frame 5, so the click of frames 2 and 3
    // happens entirely while it is held. On a shared pointer the two presses would get mixed up.
    Play("f1 drag 700 1500 700 1100\nf2 click 150 1800\n");
    engine.StepFrames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, std::vector<std::string>{"Up @2"});
    EXPECT_TRUE(input.Script()->Finished());
    EXPECT_EQ(input.Script()->StartedCount(), 2);
}

TEST_F(ScriptedInputTest, RecordedEventsReachTheGameInTheirFrameAndOrder) {
    std::vector<std::string> tapped;
    // The tap sees each event as it is applied, so it shows what really reached the game, in
    // order. Kinds are logged as numbers, which the at helper below rebuilds for the comparison.
    input.SetTap([&tapped](const Input::Pending& event) {
        tapped.push_back(std::to_string(static_cast<int>(event.kind)) + " @" +
                         std::to_string(Time::FrameCount()));
    });
    std::vector<std::string> keys;
    engine.Events().Subscribe<KeyEvent>(MakeObject("hud"), [&keys](KeyEvent& e) {
        keys.push_back(e.key + (e.down ? " down @" : " up @") + std::to_string(Time::FrameCount()));
    });
    // The single move of frame 3 covers 400 pixels at once, enough for a swipe without the
    // in-between steps a drag command makes. The swipe after quit shares its frame and must appear
    // in neither log nor tapped.
    Play(
        "f2 down 5 300 1500\nf3 move 5 700 1500\nf4 up 5 700 1500\n"
        "f6 keydown Left%20Shift\nf7 keyup Left%20Shift\nf8 focus lost\nf9 quit\nf9 swipe Up\n");
    engine.StepFrames(12);
    EXPECT_EQ(log, std::vector<std::string>{"Right @3"});
    EXPECT_EQ(keys, (std::vector<std::string>{"Left Shift down @6", "Left Shift up @7"}));
    EXPECT_FALSE(input.HasFocus());
    // The quit ends the run in its frame; what was queued behind it never reaches the game.
    EXPECT_TRUE(engine.QuitRequested());
    using Kind = Input::Kind;
    auto at = [](Kind kind, int frame) {
        return std::to_string(static_cast<int>(kind)) + " @" + std::to_string(frame);
    };
    EXPECT_EQ(tapped, (std::vector<std::string>{at(Kind::PointerDown, 2), at(Kind::PointerMove, 3),
                                                at(Kind::PointerUp, 4), at(Kind::KeyDown, 6),
                                                at(Kind::KeyUp, 7), at(Kind::FocusLost, 8),
                                                at(Kind::Quit, 9)}));
    // The tap holds a reference to the local tapped, so it is removed before that vector goes out
    // of scope.
    input.SetTap(nullptr);
}

TEST_F(ScriptedInputTest, AControllerPlaysFromAScript) {
    // The stick, the d-pad and a raw axis value all end up as swipes. LeftY grows downwards, so
    // 0.9 gives Down, and removing the pad in frame 12 brings the count back to 0.
    Play("f1 pad added\nf2 stick Left\nf3 pad DpadUp\nf10 padaxis LeftY 0.9\nf12 pad removed\n");
    engine.StepFrames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"Left @2", "Up @3", "Down @10"}));
    EXPECT_EQ(input.PadCount(), 0);
    EXPECT_TRUE(input.Script()->Finished());
}
