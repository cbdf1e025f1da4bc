// Drags on the field become swipes by their dominant axis once they pass the threshold, once
// per press; presses that start on buttons or covers never do.

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/SwipeDetector.h"
#include "engine/input/SwipeEvent.h"

using namespace engine;
using inputtest::InputTest;

TEST_F(InputTest, DragsPastTheThresholdSwipeAlongTheirDominantAxis) {
    ASSERT_EQ(input.Swipes().threshold, 80);
    struct Case {
        Vector2 by;
        const char* swipe;  // "" for none
    } const cases[] = {
        {{50, 0}, ""},  // too short
        {{80, 0}, ""},  // exactly the threshold is not past it
        {{81, 0}, "Right"},  {{-100, 0}, "Left"},   {{0, -100}, "Up"},  // canvas y grows downwards
        {{0, 100}, "Down"},  {{100, -60}, "Right"},  // diagonal: the longer axis decides
        {{30, -90}, "Up"},   {{-70, 70}, "Left"},    // an exact diagonal counts as horizontal
        {{60, 50}, ""},       // 78 long: short of the threshold although both axes are long
        {{60, 60}, "Right"},  // 85 long: the length counts, not one axis
    };
    const Vector2 start{540, 1500};
    for (const Case& c : cases) {
        heard.clear();
        Drag(start, start + c.by);
        const std::vector<std::string> expected =
            *c.swipe ? std::vector<std::string>{c.swipe} : std::vector<std::string>{};
        EXPECT_EQ(heard, expected) << "drag by " << c.by.x << ", " << c.by.y;
    }
}

TEST_F(InputTest, ASwipeIsReportedMidDragWhenItPassesTheThreshold) {
    input.PointerDown(Input::kMousePointer, {500, 1500});
    Step();
    input.PointerMove(Input::kMousePointer, {500, 1450});
    Step();
    EXPECT_TRUE(heard.empty());
    input.PointerMove(Input::kMousePointer, {500, 1400});
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"Up"});
    // Going on the same way is the same swipe.
    input.PointerMove(Input::kMousePointer, {510, 1100});
    input.PointerUp(Input::kMousePointer, {510, 1000});
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"Up"});
}

// A held drag that changes direction past the threshold swipes again, marked as a turn; a
// straight drag, even a slanted or shaky one, stays one swipe.
TEST_F(InputTest, AHeldDragThatTurnsSwipesAgainAtEachCorner) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // from the press, one move a point
        std::vector<std::string> swipes;
    } const cases[] = {
        {"an L", {{100, 0}, {300, 0}, {300, -100}, {300, -300}}, {"Right", "Up"}},
        {"back again", {{150, 0}, {300, 0}, {200, 0}, {100, 0}}, {"Right", "Left"}},
        {"a staircase",
         {{100, 0}, {200, 0}, {200, -100}, {200, -200}, {300, -200}, {400, -200}},
         {"Right", "Up", "Right"}},
        {"a corner too short", {{200, 0}, {200, -40}, {205, -70}}, {"Right"}},
        {"slanted", {{100, -30}, {200, -60}, {300, -90}, {400, -120}, {500, -150}}, {"Right"}},
        {"shaky",
         {{90, 10}, {120, -15}, {160, 20}, {200, -20}, {240, 15}, {280, -10}, {320, 20}},
         {"Right"}},
    };
    std::vector<bool> turns;
    GameObject* watcher = MakeObject("watcher");
    input.Swipes().SubscribeEvents(watcher,
                                   [&turns](const SwipeEvent& e) { turns.push_back(e.turn); });
    const Vector2 start{300, 1500};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        turns.clear();
        input.PointerDown(Input::kMousePointer, start);
        Step();
        for (Vector2 by : c.path) {
            input.PointerMove(Input::kMousePointer, start + by);
            Step();
        }
        input.PointerUp(Input::kMousePointer, start + c.path.back());
        Step();
        EXPECT_EQ(heard, c.swipes);
        ASSERT_EQ(turns.size(), c.swipes.size());
        for (std::size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(turns[i], i > 0) << i;
    }
}

TEST_F(InputTest, ReportingOnReleaseWaitsForTheEndOfTheDrag) {
    input.Swipes().reportOnRelease = true;
    input.PointerDown(Input::kMousePointer, {500, 1500});
    input.PointerMove(Input::kMousePointer, {700, 1500});
    Step();
    EXPECT_TRUE(heard.empty());
    input.PointerUp(Input::kMousePointer, {700, 1520});
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"Right"});
    // Out and back again before the release: no swipe.
    heard.clear();
    input.PointerDown(Input::kMousePointer, {500, 1500});
    input.PointerMove(Input::kMousePointer, {500, 1200});
    input.PointerUp(Input::kMousePointer, {500, 1490});
    Step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(InputTest, APressThatStartsOnAButtonIsAClickNeverASwipe) {
    Button* play = ButtonAt("play", Root(), {340, 1500, 400, 160});
    int clicks = 0;
    Count(play, clicks);

    // A finger that settles within the slop is still pressing: the click comes on release.
    input.PointerDown(Input::kMousePointer, {540, 1580});
    Step();
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(input.PressedButton(Input::kMousePointer), play);
    input.PointerMove(Input::kMousePointer, {540 + SwipeDetector::kSlop - 1, 1580});
    Step();
    EXPECT_TRUE(play->IsPressed());
    input.PointerUp(Input::kMousePointer, {540 + SwipeDetector::kSlop - 1, 1580});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(play->IsPressed());

    // Past the slop the press is spent, even back over the button: a drag is not a press.
    input.PointerDown(Input::kMousePointer, {540, 1580});
    Step();
    input.PointerMove(Input::kMousePointer, {540, 1580 - SwipeDetector::kSlop - 2});
    Step();
    EXPECT_FALSE(play->IsPressed());
    input.PointerMove(Input::kMousePointer, {540, 1580});
    Step();
    EXPECT_FALSE(play->IsPressed());
    input.PointerUp(Input::kMousePointer, {540, 1580});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(heard.empty());

    // Released off the button: no click, and still no swipe.
    Drag({540, 1580}, {540, 900});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(heard.empty());

    // Started on the field and released on the button: a swipe, no click.
    Drag({540, 1850}, {540, 1580});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"Up"});
}

TEST_F(InputTest, ReleasedOverAnotherButtonOrAfterTheButtonWentAwayIsNoClick) {
    Button* left = ButtonAt("left", Root(), {0, 1500, 500, 200});
    Button* right = ButtonAt("right", Root(), {580, 1500, 500, 200});
    int leftClicks = 0;
    int rightClicks = 0;
    Count(left, leftClicks);
    Count(right, rightClicks);
    Drag({250, 1600}, {800, 1600});
    EXPECT_EQ(leftClicks + rightClicks, 0);

    input.PointerDown(Input::kMousePointer, {250, 1600});
    Step();
    left->gameObject()->SetActive(false);
    left->gameObject()->SetActive(true);
    left->interactable = false;
    input.PointerUp(Input::kMousePointer, {250, 1600});
    Step();
    EXPECT_EQ(leftClicks, 0);
    EXPECT_FALSE(left->IsPressed());
}

TEST_F(InputTest, CoversSwallowPressesAndSwitchedOffButtonsPassThemToTheField) {
    CoverAt("cover", Root(), {0, 0, 1080, 800});
    Button* off = ButtonAt("off", Root(), {0, 1000, 1080, 600});
    off->interactable = false;
    Drag({540, 600}, {540, 200});
    EXPECT_TRUE(heard.empty());
    Drag({540, 1500}, {540, 1200});
    EXPECT_EQ(heard, std::vector<std::string>{"Up"});
}

TEST_F(InputTest, PointersArePressedAndDraggedIndependently) {
    Button* fire = ButtonAt("fire", Root(), {0, 1700, 300, 200});
    int clicks = 0;
    Count(fire, clicks);
    input.PointerDown(1, {150, 1800});
    input.PointerDown(2, {700, 1500});
    Step();
    input.PointerMove(2, {700, 1300});
    Step();
    EXPECT_EQ(heard, std::vector<std::string>{"Up"});
    EXPECT_TRUE(fire->IsPressed());
    input.PointerUp(2, {700, 1300});
    input.PointerUp(1, {150, 1800});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input.IsPointerDown(1));
}

TEST_F(InputTest, TheDetectorReportsToItsSubscribersByName) {
    SwipeDetector& swipes = input.Swipes();
    EXPECT_EQ(SwipeDetector::DirectionOf({0, -1}), "Up");
    EXPECT_TRUE(SwipeDetector::IsDirection("Left"));
    EXPECT_FALSE(SwipeDetector::IsDirection("left"));
    swipes.Report("Down");
    EXPECT_EQ(heard, std::vector<std::string>{"Down"});
    swipes.Unsubscribe(listener);
    swipes.Report("Up");
    EXPECT_EQ(heard, std::vector<std::string>{"Down"});
    // A destroyed listener hears nothing more either.
    GameObject* piece = MakeObject("piece");
    int told = 0;
    swipes.Subscribe(piece, [&told](const std::string&) { ++told; });
    GameObject::Destroy(piece);
    Step();
    swipes.Report("Left");
    EXPECT_EQ(told, 0);
}
