// Keys by name (the direction keys swipe, the rest are key events), focus and minimise events,
// quitting, and when the fed input is applied: at the start of the next frame.

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/KeyNames.h"

using namespace engine;
using inputtest::InputTest;

TEST_F(InputTest, ArrowKeysAndWasdSwipeByTheSameNames) {
    struct Case {
        const char* key;
        const char* swipe;
    } const cases[] = {{"Up", "Up"},     {"W", "Up"},   {"Down", "Down"},   {"S", "Down"},
                       {"Left", "Left"}, {"A", "Left"}, {"Right", "Right"}, {"D", "Right"}};
    for (const Case& c : cases) {
        // The list is emptied each round, so the comparison sees what this one key caused and
        // nothing left over from the key before.
        heard.clear();
        input.KeyDown(c.key);
        Step();
        input.KeyUp(c.key);
        // The release gets a frame of its own before the check, so the comparison also proves that
        // letting go adds neither a second swipe nor a key event.
        Step();
        EXPECT_EQ(heard, std::vector<std::string>{c.swipe}) << c.key;
    }
}

TEST_F(InputTest, OtherKeysArriveAsKeyEventsOncePerPress) {
    input.KeyDown("Escape");
    input.KeyDown("Escape");  // held: not pressed again
    Step();
    EXPECT_TRUE(input.IsKeyDown("Escape"));
    input.KeyUp("Escape");
    // P goes down and up before a single Step and still yields both events: fed input is kept in
    // order, not reduced to the state at the end of the frame.
    input.KeyDown("P");
    input.KeyUp("P");
    input.KeyUp("Space");  // never went down
    Step();
    // Six calls make four events; the repeated Escape press and the stray Space release change
    // nothing and are dropped.
    EXPECT_EQ(heard, (std::vector<std::string>{"Escape down", "Escape up", "P down", "P up"}));
    EXPECT_FALSE(input.IsKeyDown("Escape"));
}

// Reproducer: 880,000 key presses in one frame of a record took minutes, each searched for among
// all the keys held before it. No hand holds more than a few keys or pointers at once.
TEST_F(InputTest, KeysAndPressesBeyondWhatAHandHoldsAreIgnored) {
    for (std::size_t i = 0; i < engine::Input::kMaxHeldKeys + 8; ++i)
        input.KeyDown("k" + std::to_string(i));
    for (std::size_t i = 0; i < engine::Input::kMaxPresses + 4; ++i)
        input.PointerDown(static_cast<int64_t>(i + 1), {540, 1500});
    Step();
    const std::string last = "k" + std::to_string(engine::Input::kMaxHeldKeys - 1);
    EXPECT_TRUE(input.IsKeyDown(last));
    EXPECT_FALSE(input.IsKeyDown("k" + std::to_string(engine::Input::kMaxHeldKeys)));
    EXPECT_EQ(heard.size(), engine::Input::kMaxHeldKeys);
    EXPECT_TRUE(input.IsPointerDown(static_cast<int64_t>(engine::Input::kMaxPresses)));
    EXPECT_FALSE(input.IsPointerDown(static_cast<int64_t>(engine::Input::kMaxPresses + 1)));
    // Once one is let go, another takes its place.
    input.KeyUp(last);
    input.KeyDown("Escape");
    Step();
    EXPECT_TRUE(input.IsKeyDown("Escape"));
}

TEST_F(InputTest, FocusAndMinimiseArriveAsEventsOnChange) {
    input.FocusLost();
    input.FocusLost();
    input.Minimized();
    Step();
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.IsMinimized());
    input.Restored();
    input.FocusGained();
    // The second restore finds the window already restored and is silent, like the second loss of
    // focus above.
    input.Restored();
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"no focus", "minimized", "restored", "focus"}));
}

TEST_F(InputTest, LosingFocusLetsGoOfPressesWithoutClicksOrSwipes) {
    Button* pause = ButtonAt("pause", Root(), {900, 40, 140, 140});
    int clicks = 0;
    Count(pause, clicks);
    input.PointerDown(1, {960, 100});
    input.PointerDown(2, {500, 1500});
    input.KeyDown("Escape");
    Step();
    input.FocusLost();
    // Each of these would count if its press had survived: the release is inside the pause button,
    // and the move covers 500 pixels against a swipe threshold of 80.
    input.PointerUp(1, {960, 100});
    input.PointerMove(2, {500, 1000});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(pause->IsPressed());
    EXPECT_FALSE(input.IsKeyDown("Escape"));
    // The held Escape is let go without an "Escape up", so a listener that pairs downs with ups
    // has to watch for the loss of focus as well.
    EXPECT_EQ(heard, (std::vector<std::string>{"Escape down", "no focus"}));
}

TEST_F(InputTest, FedInputIsAppliedAtTheStartOfTheNextFrame) {
    // A component that looks, in its per-frame call, at what it has heard by then.
    struct Looker : Component {
        ENGINE_CLONEABLE(Looker)
        const std::vector<std::string>* heard = nullptr;
        std::size_t seenInUpdate = 0;
        void Update() override { seenInUpdate = heard->size(); }
    };
    Looker* looker = MakeObject("looker")->AddComponent<Looker>();
    looker->heard = &heard;
    Step();

    input.InjectSwipe("Left");
    EXPECT_TRUE(heard.empty());
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"Left"});
    // Update ran in the same frame and already saw the swipe, so input is applied before
    // components update.
    EXPECT_EQ(looker->seenInUpdate, 1u);

    // What a handler feeds while it is told waits for the frame after.
    input.Swipes().Subscribe(looker, [this](const std::string& d) {
        // Only Left is answered; a reply to every swipe would feed a new one each frame without
        // end.
        if (d == "Left") input.InjectSwipe("Right");
    });
    input.InjectSwipe("Left");
    Step();
    // The list was not cleared: the first Left is from the earlier swipe, the second from this
    // one, and Right is still waiting.
    EXPECT_EQ(heard, (std::vector<std::string>{"Left", "Left"}));
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Left", "Left", "Right"}));
}

TEST_F(InputTest, AQuitRequestQuitsTheEngineAndDropsTheRest) {
    auto* probe = MakeObject("probe")->AddComponent<enginetest::Probe>(&journal, "probe");
    (void)probe;
    input.RequestQuit();
    // Queued behind the quit in the same frame, so it must never be heard.
    input.InjectSwipe("Up");
    Step();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(journal.Count("probe:quit"), 1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(InputTest, KeyNamesKnowTheKeysAndTheirDirections) {
    for (const char* known : {"A", "Z", "0", "9", "F1", "F12", "Escape", "Space", "Return", "Up"}) {
        EXPECT_TRUE(KeyNames::IsKnown(known)) << known;
    }
    for (const char* unknown : {"", "a", "escape", "F13", "Esc", "AB"}) {
        EXPECT_FALSE(KeyNames::IsKnown(unknown)) << unknown;
    }
    // Known names are case-sensitive, and a suggestion mends the case: escape leads to Escape, p
    // to P.
    EXPECT_EQ(KeyNames::Suggest("escape"), "Escape");
    EXPECT_EQ(KeyNames::Suggest("p"), "P");
    EXPECT_EQ(KeyNames::Suggest("Esc"), "");
    EXPECT_EQ(KeyNames::DirectionOf("P"), "");
}
