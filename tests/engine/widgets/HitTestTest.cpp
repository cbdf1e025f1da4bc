// What a press reaches: the topmost interactable button under the point, with covers stopping
// it and switched-off buttons, inactive widgets and non-blocking groups passed by.

#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetRaycaster.h"

using namespace engine;
using widgettest::WidgetTest;

namespace {

// What a press at the point reached, as a name: the button's object, "blocked" or "".
std::string Reached(Vector2 point) {
    const WidgetHit hit = WidgetRaycaster::Raycast(point);
    if (hit.button != nullptr) return hit.button->gameObject()->name;
    return hit.blocked ? "blocked" : "";
}

}  // namespace

TEST_F(WidgetTest, TheTopmostButtonUnderThePointTakesThePress) {
    // A panel button with a child button inside it, and a later sibling overlapping both.
    Button* panel = ButtonAt("panel", Root(), {100, 100, 600, 400});
    Button* inner = ButtonAt("inner", panel->transform(), {50, 50, 200, 100});
    ButtonAt("overlap", Root(), {500, 100, 300, 200});
    // A label over the panel that does not stop presses, and an icon inside the inner button
    // that does: it counts as part of that button.
    At("label", panel->transform(), {300, 200, 200, 100})->gameObject()->AddComponent<Text>();
    CoverAt("icon", inner->transform(), {10, 10, 50, 50});

    struct Case {
        Vector2 point;
        const char* reached;
    } const cases[] = {
        {{120, 450}, "panel"},    // the panel alone
        {{300, 200}, "inner"},    // the child lies on its parent
        {{170, 170}, "inner"},    // through its own icon
        {{600, 150}, "overlap"},  // the later sibling lies on the panel
        {{450, 350}, "panel"},    // the label lets it through
        {{20, 20}, ""},           // nothing: the field
        {{700, 100}, "overlap"},  // an edge counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reached(c.point), c.reached) << "at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(WidgetTest, AHigherSortingOrderLiesOnTopOfLaterSiblings) {
    Button* early = ButtonAt("early", Root(), {0, 0, 400, 400});
    ButtonAt("late", Root(), {200, 200, 400, 400});
    EXPECT_EQ(Reached({300, 300}), "late");
    early->gameObject()->GetComponent<Image>()->sortingOrder = 5;
    EXPECT_EQ(Reached({300, 300}), "early");
}

TEST_F(WidgetTest, InactiveAndSwitchedOffButtonsLetThePressThrough) {
    ButtonAt("below", Root(), {0, 0, 500, 500});
    Button* above = ButtonAt("above", Root(), {0, 0, 500, 500});
    EXPECT_EQ(Reached({250, 250}), "above");

    above->interactable = false;
    EXPECT_EQ(Reached({250, 250}), "below");
    above->interactable = true;

    above->SetEnabled(false);
    EXPECT_EQ(Reached({250, 250}), "below");
    above->SetEnabled(true);

    above->gameObject()->SetActive(false);
    EXPECT_EQ(Reached({250, 250}), "below");
    above->gameObject()->SetActive(true);

    // Its own graphic catching presses does not make a switched-off button block.
    above->gameObject()->GetComponent<Image>()->raycastTarget = true;
    above->interactable = false;
    EXPECT_EQ(Reached({250, 250}), "below");
}

TEST_F(WidgetTest, GroupsSwitchOffOrPassThroughEverythingUnderThem) {
    ButtonAt("field button", Root(), {0, 0, 1080, 1920});
    RectTransform* panel = At("panel", Root(), {0, 0, 1080, 1000});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* inner = At("inner", panel->transform(), {0, 0, 1080, 1000});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    ButtonAt("panel button", inner->transform(), {100, 100, 200, 200});
    CoverAt("panel cover", inner->transform(), {600, 100, 200, 200});

    EXPECT_EQ(Reached({200, 200}), "panel button");
    EXPECT_EQ(Reached({700, 200}), "blocked");

    // Not interactable: its buttons are passed by, its covers still cover.
    group->interactable = false;
    EXPECT_EQ(Reached({200, 200}), "field button");
    EXPECT_EQ(Reached({700, 200}), "blocked");
    // An inner group cannot switch back on what an outer one switched off.
    innerGroup->interactable = true;
    EXPECT_EQ(Reached({200, 200}), "field button");
    group->interactable = true;

    // Not blocking: nothing under it takes presses.
    innerGroup->blocksRaycasts = false;
    EXPECT_EQ(Reached({200, 200}), "field button");
    EXPECT_EQ(Reached({700, 200}), "field button");

    // A disabled group does nothing.
    innerGroup->SetEnabled(false);
    EXPECT_EQ(Reached({200, 200}), "panel button");
}

TEST_F(WidgetTest, ACoverStopsThePressForEverythingBelow) {
    ButtonAt("skip", Root(), {800, 1700, 200, 120});
    EXPECT_EQ(Reached({900, 1750}), "skip");
    Image* pauseCover = CoverAt("pause cover", Root(), {0, 0, 1080, 1920});
    ButtonAt("resume", Root(), {340, 900, 400, 120});
    EXPECT_EQ(Reached({900, 1750}), "blocked");
    EXPECT_EQ(Reached({500, 950}), "resume");
    pauseCover->gameObject()->SetActive(false);
    EXPECT_EQ(Reached({900, 1750}), "skip");
}

TEST_F(WidgetTest, ARotatedButtonIsHitByItsShapeNotItsBounds) {
    Button* bar = ButtonAt("bar", Root(), {340, 910, 400, 100});
    bar->gameObject()->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    // Pivot moved to the old top-left corner; centre it again at the canvas centre.
    bar->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({540, -960});
    bar->transform()->SetLocalRotation(45);
    EXPECT_EQ(Reached({540, 960}), "bar");
    // Inside the bounds of the turned bar but outside the bar itself.
    EXPECT_EQ(Reached({540 + 130, 960 - 130}), "bar");
    EXPECT_EQ(Reached({540 + 130, 960 + 130}), "");
}

TEST_F(WidgetTest, CanvasesAreSearchedFromTheTop) {
    ButtonAt("game button", Root(), {0, 0, 500, 500});
    Canvas* overlay = Canvas::Create("overlay");
    ButtonAt("overlay button", overlay->transform(), {0, 0, 500, 500});
    // Same layer and order: the canvas made later lies on top, as it is drawn.
    EXPECT_EQ(Reached({250, 250}), "overlay button");
    canvas->sortingOrder = 10;
    EXPECT_EQ(Reached({250, 250}), "game button");
    // A canvas with nothing under the point does not hide the one below.
    EXPECT_EQ(WidgetRaycaster::Raycast(*overlay, {700, 700}).Hit(), false);
    canvas->SetEnabled(false);
    EXPECT_EQ(Reached({250, 250}), "overlay button");
}
