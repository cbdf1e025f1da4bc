// A row of active children, laid out again when the row changes: children hidden or shown,
// moved among their siblings, added or resized.

#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "engine/widgets/RowLayout.h"

using namespace engine;
using widgettest::ExpectNear;
using widgettest::ExpectRect;
using widgettest::WidgetTest;

namespace {

class RowLayoutTest : public WidgetTest {
protected:
    RectTransform* row = nullptr;
    RowLayout* layout = nullptr;
    std::vector<RectTransform*> items;

    // A 600 x 100 row with its left edge at canvas x 240, holding children of these widths.
    void MakeRow(std::vector<float> widths) {
        row = Widget("row", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
        for (float width : widths) {
            items.push_back(
                Widget("item", row->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
            items.back()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            items.back()->SetSizeDelta({width, 60});
        }
        layout = row->gameObject()->AddComponent<RowLayout>();
        layout->spacing = 10;
        layout->LayoutNow();
    }

    std::vector<float> Lefts() {
        std::vector<float> lefts;
        for (RectTransform* item : items) {
            if (item->gameObject()->ActiveSelf()) lefts.push_back(item->CanvasRect().x);
        }
        return lefts;
    }
};

}  // namespace

TEST_F(RowLayoutTest, ChildrenLineUpCentredWithSpacing) {
    MakeRow({100, 200, 100});
    // 420 wide in all, centred in the 600 of the row: starting 90 in.
    EXPECT_EQ(Lefts(), (std::vector<float>{330, 440, 650}));
    ExpectRect(items[1]->CanvasRect(), {440, 930, 200, 60});

    layout->alignment = RowLayout::Alignment::Left;
    layout->paddingLeft = 20;
    layout->LayoutNow();
    EXPECT_EQ(Lefts(), (std::vector<float>{260, 370, 580}));

    layout->alignment = RowLayout::Alignment::Right;
    layout->paddingRight = 30;
    layout->LayoutNow();
    EXPECT_EQ(Lefts(), (std::vector<float>{390, 500, 710}));
}

TEST_F(RowLayoutTest, HiddenChildrenAreSkippedAndTheRowClosesUp) {
    MakeRow({100, 100, 100});
    EXPECT_EQ(Lefts(), (std::vector<float>{380, 490, 600}));
    items[1]->gameObject()->SetActive(false);
    // Laid out again before the frame is drawn.
    engine.StepFrames(2);
    EXPECT_EQ(Lefts(), (std::vector<float>{435, 545}));
    items[1]->gameObject()->SetActive(true);
    engine.StepFrames(1);
    EXPECT_EQ(Lefts(), (std::vector<float>{380, 490, 600}));
}

TEST_F(RowLayoutTest, MovingASiblingMovesItsPlaceInTheRow) {
    MakeRow({100, 100, 100});
    engine.StepFrames(1);
    items[2]->SetSiblingIndex(0);
    engine.StepFrames(1);
    EXPECT_EQ(items[2]->CanvasRect().x, 380);
    EXPECT_EQ(items[0]->CanvasRect().x, 490);
    EXPECT_EQ(items[1]->CanvasRect().x, 600);
}

TEST_F(RowLayoutTest, AHighlightTakesThePlaceOfTheButtonItStandsFor) {
    // Three buttons and a focus highlight of the same width; focusing option 1 hides its
    // button and moves the highlight to sibling position 2, next to it.
    MakeRow({100, 100, 100, 100});
    RectTransform* focus = items[3];
    items[0]->gameObject()->SetActive(false);
    focus->SetSiblingIndex(1);
    layout->LayoutNow();
    const float firstPlace = focus->CanvasRect().x;

    items[0]->gameObject()->SetActive(true);
    items[1]->gameObject()->SetActive(false);
    focus->SetSiblingIndex(2);
    layout->LayoutNow();
    EXPECT_EQ(focus->CanvasRect().x, firstPlace + 110);
    EXPECT_EQ(items[0]->CanvasRect().x, firstPlace);
}

TEST_F(RowLayoutTest, ResizedAndAddedChildrenAreLaidOutAgain) {
    MakeRow({100, 100});
    engine.StepFrames(1);
    items[0]->SetSize({200, 60});
    engine.StepFrames(1);
    EXPECT_EQ(Lefts(), (std::vector<float>{385, 595}));

    items.push_back(At("late", row->transform(), {0, 0, 90, 60}));
    engine.StepFrames(1);
    EXPECT_EQ(Lefts(), (std::vector<float>{335, 545, 655}));
}

TEST_F(RowLayoutTest, TheRowCanShareItsWidthAndHeightOut) {
    MakeRow({100, 100, 100});
    RectTransform* badge =
        Widget("badge", items[0]->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    layout->controlChildWidth = true;
    layout->controlChildHeight = true;
    layout->paddingTop = 10;
    layout->paddingBottom = 10;
    layout->LayoutNow();
    // (600 - 2 x 10) / 3 each, 80 high.
    for (RectTransform* item : items) ExpectNear(item->Size(), {580.0f / 3, 80});
    EXPECT_NEAR(Lefts()[1], 240 + 580.0f / 3 + 10, 1e-3f);
    // A child's own children keep their anchored places when it is resized.
    ExpectNear(badge->AnchoredPosition(), {0, 0});
    const WidgetRect first = items[0]->CanvasRect();
    EXPECT_NEAR(badge->CanvasRect().x + 20, first.x + first.width, 1e-3f);
}

TEST_F(RowLayoutTest, ARowWithoutARectSaysSo) {
    LogCapture log;
    GameObject* bare = MakeObject("bare row");
    bare->AddComponent<RowLayout>();
    EXPECT_TRUE(log.ContainsError("RowLayout on \"bare row\" needs a RectTransform"));
}
