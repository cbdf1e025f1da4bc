// Anchors, pivots, anchored positions and size deltas, alone and nested, read back as canvas
// rects; and the geometry kept when a parent is resized or a widget is moved by its Transform.

#include <gtest/gtest.h>

#include "WidgetFixture.h"

using namespace engine;
using widgettest::ExpectNear;
using widgettest::ExpectRect;
using widgettest::WidgetTest;

namespace {

struct Authored {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    WidgetRect canvasRect;  // from the canvas's top-left, y down
};

const Authored kAuthored[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"centred, moved up and right",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 400},
     {200, 100},
     {540, 510, 200, 100}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 30, 100, 50}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {970, 1810, 100, 100}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -60},
     {20, 30, 1040, 1860}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 200}, {0, 50, 1080, 200}},
    {"pivot at its lower-left, centred anchors",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {100, 100},
     {540, 860, 100, 100}},
    // The toast: anchored to the top, hidden above it at y 400 and shown at -100.
    {"toast hidden",
     {0.5f, 1},
     {0.5f, 1},
     {0.5f, 0.5f},
     {0, 400},
     {800, 160},
     {140, -480, 800, 160}},
    {"toast shown", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {800, 160}, {140, 20, 800, 160}},
};

}  // namespace

TEST_F(WidgetTest, AuthoredRectsLandWhereTheAnchorsSay) {
    for (const Authored& c : kAuthored) {
        SCOPED_TRACE(c.what);
        RectTransform* rect =
            Widget(c.what, Root(), c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        ExpectRect(rect->CanvasRect(), c.canvasRect);
        ExpectNear(rect->AnchoredPosition(), c.anchored);
        ExpectNear(rect->Size(), {c.canvasRect.width, c.canvasRect.height});
    }
}

TEST_F(WidgetTest, NestedRectsAnchorToTheirParentsRect) {
    // A 400 x 300 panel in the top-right corner, pivot at its own top-right.
    RectTransform* panel = Widget("panel", Root(), {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {400, 300});
    ExpectRect(panel->CanvasRect(), {640, 60, 400, 300});
    // Its body fills it but for a 20-pixel border and a 60-pixel title band at the top.
    RectTransform* body =
        Widget("body", panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30}, {-40, -100});
    ExpectRect(body->CanvasRect(), {660, 140, 360, 200});
    // An icon in the body's lower-left corner, pivot centred.
    RectTransform* icon =
        Widget("icon", body->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {30, 30}, {40, 40});
    ExpectRect(icon->CanvasRect(), {670, 290, 40, 40});
    ExpectNear(icon->CanvasPosition(), {690, 310});
    // The parent's size and pivot are what the anchors refer to.
    ExpectNear(icon->ParentSize(), {360, 200});
}

TEST_F(WidgetTest, ResizingAParentKeepsItsChildrenAnchoredPositions) {
    RectTransform* bar =
        Widget("bar", Root(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {400, 120});
    RectTransform* right =
        Widget("right", bar->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {80, 80});
    RectTransform* fill =
        Widget("fill", bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* dot =
        Widget("dot", fill->transform(), {0, 1}, {0, 1}, {0, 1}, {5, -5}, {10, 10});
    ExpectRect(right->CanvasRect(), {650, 1720, 80, 80});

    bar->SetSizeDelta({600, 120});
    // Still 10 pixels in from the right edge, which moved 100 pixels out.
    ExpectNear(right->AnchoredPosition(), {-10, 0});
    ExpectRect(right->CanvasRect(), {750, 1720, 80, 80});
    // The stretched child grew with it, and its own child stayed in its top-left corner.
    ExpectRect(fill->CanvasRect(), {250, 1710, 580, 100});
    ExpectRect(dot->CanvasRect(), {255, 1715, 10, 10});

    // A new pivot keeps the anchored position: the rect moves, its children with it.
    bar->SetPivot({0, 0});
    ExpectNear(bar->AnchoredPosition(), {0, 100});
    ExpectRect(bar->CanvasRect(), {540, 1700, 600, 120});
    ExpectRect(right->CanvasRect(), {1050, 1720, 80, 80});

    // New anchors as well: now stretched across the bottom, 600 narrower than the canvas.
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetSizeDelta({-600, 120});
    ExpectNear(bar->Size(), {480, 120});
    ExpectRect(bar->CanvasRect(), {0, 1700, 480, 120});
}

TEST_F(WidgetTest, SetSizeKeepsTheAnchorsAndChangesTheSizeDelta) {
    RectTransform* strip =
        Widget("strip", Root(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 100});
    strip->SetSize({880, 50});
    ExpectNear(strip->SizeDelta(), {-200, 50});
    EXPECT_EQ(strip->AnchorMin(), Vector2(0, 0.5f));
    ExpectRect(strip->CanvasRect(), {100, 935, 880, 50});
}

TEST_F(WidgetTest, TheTransformHoldsThePositionAndTheAnchoredPositionFollowsIt) {
    RectTransform* label =
        Widget("label", Root(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -200}, {300, 80});
    // Local pixels from the canvas centre: the top edge is 960 above it.
    EXPECT_EQ(label->transform()->LocalPosition(), Vector3(0, 760, 0));
    label->transform()->SetLocalPosition({-1000, 760, 0});
    ExpectNear(label->AnchoredPosition(), {-1000, -200});
    label->SetAnchoredPositionX(1000);
    EXPECT_EQ(label->transform()->LocalPosition().x, 1000);
    EXPECT_EQ(label->AnchoredPosition().y, -200);
}

TEST_F(WidgetTest, RotationAndScaleOfParentsShapeTheCanvasRect) {
    RectTransform* holder =
        Widget("holder", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* bar = Widget("bar", holder->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.5f, 0.5f}, {100, 0}, {200, 40});
    ExpectRect(bar->CanvasRect(), {540, 940, 200, 40});

    holder->transform()->SetLocalRotation(90);  // a quarter turn anticlockwise on screen
    ExpectRect(bar->CanvasRect(), {520, 760, 40, 200});
    EXPECT_TRUE(bar->ContainsCanvasPoint({540, 800}));
    EXPECT_FALSE(bar->ContainsCanvasPoint({600, 950}));

    holder->transform()->SetLocalRotation(0);
    holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(bar->CanvasRect(), {540, 950, 100, 20});
}

TEST_F(WidgetTest, SiblingIndexGoesThroughTheTransform) {
    RectTransform* a = At("a", Root(), {0, 0, 10, 10});
    RectTransform* b = At("b", Root(), {0, 0, 10, 10});
    RectTransform* c = At("c", Root(), {0, 0, 10, 10});
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(Root()->GetChild(0), c->transform());
    EXPECT_EQ(Root()->GetChild(1), b->transform());
    EXPECT_EQ(Root()->GetChild(2), a->transform());
}

TEST_F(WidgetTest, TheCanvasIsAlwaysTheWholeReferenceResolution) {
    RectTransform* root = canvas->Rect();
    ASSERT_NE(root, nullptr);
    root->SetSizeDelta({10, 10});
    root->SetPivot({0, 0});
    ExpectNear(root->Size(), {1080, 1920});
    ExpectRect(root->CanvasRect(), {0, 0, 1080, 1920});
    EXPECT_EQ(root->GetCanvas(), canvas);
}

TEST_F(WidgetTest, ACloneKeepsItsGeometryUnderANewParent) {
    RectTransform* templateRect =
        Widget("button", nullptr, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {120, 60});
    templateRect->gameObject()->SetActive(false);
    RectTransform* row = At("row", Root(), {100, 200, 600, 100});
    GameObject* copy = GameObject::Instantiate(*templateRect->gameObject(), row->transform());
    copy->SetActive(true);
    RectTransform* rect = copy->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_NE(rect, templateRect);
    // The copy keeps the template's local placement, which reads the same under the row.
    ExpectNear(rect->AnchoredPosition(), {10, -10});
    ExpectRect(rect->CanvasRect(), {110, 210, 120, 60});
}
