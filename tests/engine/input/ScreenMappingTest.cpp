// Window points, drawable pixels and touch fractions to canvas pixels, through the letterboxed
// 9:16 view the frame is drawn into, on HiDPI screens too.

#include <gtest/gtest.h>

#include "engine/input/ScreenMapping.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(ScreenMappingTest, PointsLandOnTheCanvasThroughTheLetterbox) {
    // Landscape: a 608 x 1080 view with bars left and right.
    const ScreenMapping wide(1920, 1080, 1920, 1080);
    EXPECT_EQ(wide.ViewRect(), (PixelRect{656, 0, 608, 1080}));
    ExpectNear(wide.WindowToCanvas({656, 0}), {0, 0});
    // One scale for both axes, as the frame is drawn: 0.5625 pixels to a canvas pixel.
    ExpectNear(wide.WindowToCanvas({656 + 303.75f, 540}), {540, 960});
    // In the bars: outside the canvas, and passed on as such.
    EXPECT_LT(wide.WindowToCanvas({100, 540}).x, 0);

    // A tall phone: bars above and below.
    const ScreenMapping tall(1080, 2400, 1080, 2400);
    EXPECT_EQ(tall.ViewRect(), (PixelRect{0, 240, 1080, 1920}));
    ExpectNear(tall.WindowToCanvas({540, 240 + 960}), {540, 960});
    ExpectNear(tall.NormalizedToCanvas({0.5f, 0.1f}), {540, 0});
}

TEST(ScreenMappingTest, MouseWindowPointsAreScaledToTheHiDpiDrawable) {
    // A window of 540 x 960 points drawn at twice the pixels.
    const ScreenMapping retina(540, 960, 1080, 1920);
    ExpectNear(retina.WindowToCanvas({270, 480}), {540, 960});
    ExpectNear(retina.WindowToCanvas({540, 960}), {1080, 1920});
    ExpectNear(retina.DrawableToCanvas({270, 480}), {270, 480});
    // Touches are fractions of the window and need no scaling.
    ExpectNear(retina.NormalizedToCanvas({0.25f, 0.75f}), {270, 1440});
    // A window reported at no size yet maps without dividing by zero.
    const ScreenMapping empty(0, 0, 0, 0);
    ExpectNear(empty.WindowToCanvas({10, 10}), {0, 0});
}
