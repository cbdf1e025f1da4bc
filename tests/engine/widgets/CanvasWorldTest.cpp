// The canvas spans the main camera's view: canvas pixels and widget positions in world units,
// following the camera as it moves, and icons flown in world units between widgets.

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using widgettest::ExpectNear;
using widgettest::WidgetTest;

namespace {

void ExpectNear3(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(WidgetTest, CanvasPointsMapToTheCamerasViewport) {
    camera->transform()->SetPosition({2, 3, -10});
    camera->orthographicSize = 8;  // 9 x 16 units
    struct Case {
        Vector2 canvas;
        Vector3 world;
    } const cases[] = {
        {{0, 0}, {-2.5f, 11, 0}},       // top-left corner
        {{540, 960}, {2, 3, 0}},        // centre
        {{1080, 1920}, {6.5f, -5, 0}},  // bottom-right corner
        {{270, 1440}, {-0.25f, -1, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear3(Canvas::CanvasToWorld(c.canvas, *camera), c.world);
        ExpectNear(Canvas::WorldToCanvas(c.world, *camera), c.canvas, 1e-2f);
    }
    // Another camera size scales the same fractions.
    camera->orthographicSize = 5;
    ExpectNear3(Canvas::CanvasToWorld({1080, 0}, *camera), {2 + 2.8125f, 8, 0});
}

TEST_F(WidgetTest, WidgetWorldPositionsAreInWorldUnits) {
    camera->transform()->SetPosition({1, -2, -10});
    RectTransform* coins = At("coins", Root(), {900, 40, 120, 60});
    coins->SetPivot({0.5f, 0.5f});
    // The pivot moved to the rect's centre, keeping the anchored position.
    const Vector2 centre = coins->CanvasPosition();
    ExpectNear3(coins->WorldPosition(), Canvas::CanvasToWorld(centre, *camera));

    coins->SetWorldPosition({0, 0, 0});
    ExpectNear(coins->CanvasPosition(), Canvas::WorldToCanvas({0, 0, 0}, *camera), 1e-2f);
}

TEST_F(WidgetTest, WorldPositionsFollowACameraMovedThisFrame) {
    RectTransform* marker = At("marker", Root(), {500, 900, 80, 120});
    const Vector3 before = marker->WorldPosition();
    // A shake moves the camera during the frame; the next read already agrees with it.
    camera->transform()->SetPosition({0.25f, 0.5f, -10});
    const Vector3 after = marker->WorldPosition();
    ExpectNear3(after - before, {0.25f, 0.5f, 0});
    // And the canvas object itself sits on the camera, one pixel being 16/1920 units.
    engine.StepFrames(1);
    EXPECT_NEAR(canvas->transform()->LocalScale().x, 16.0f / 1920.0f, 1e-7f);
    ExpectNear3(canvas->transform()->Position(), {0.25f, 0.5f, 0});
}

TEST_F(WidgetTest, AnIconFliesInWorldUnitsBetweenTwoWidgets) {
    RectTransform* from = At("reward", Root(), {440, 1200, 200, 200});
    RectTransform* to = At("coin counter", Root(), {820, 40, 120, 60});
    RectTransform* effect = At("effect", Root(), {0, 0, 1080, 1920});
    const Vector3 first = from->WorldPosition();
    const Vector3 last = to->WorldPosition();

    // A pooled icon: a root object taken at some world point, put under the effect without
    // keeping its world placement, then placed and moved in world units.
    RectTransform* icon = RectTransform::Create("icon");
    icon->transform()->SetPosition({7, 7, 0});
    icon->transform()->SetParent(effect->transform(), false);
    icon->transform()->SetPosition({first.x, first.y, 0});
    icon->transform()->SetLocalScale({1, 1, 1});
    ExpectNear(icon->CanvasPosition(), from->CanvasPosition(), 1e-2f);

    // A burst of 0.9 units is a visible 108 pixels at the default camera size.
    Tweens::Move(icon->transform(), first + Vector3(0.9f, 0, 0), 0.2f);
    engine.StepSeconds(0.25);
    EXPECT_NEAR(icon->CanvasPosition().x - from->CanvasPosition().x, 108, 1e-2f);

    Tweens::Move(icon->transform(), {last.x, last.y, 0}, 0.5f);
    engine.StepSeconds(0.55);
    ExpectNear(icon->CanvasPosition(), to->CanvasPosition(), 1e-2f);
}

TEST_F(WidgetTest, ACanvasWithoutACameraSaysSoOnce) {
    camera->gameObject()->SetActive(false);
    LogCapture log;
    engine.StepFrames(3);
    EXPECT_EQ(log.Count("Canvas \"Canvas\" has no main camera to span"), 1);
}
