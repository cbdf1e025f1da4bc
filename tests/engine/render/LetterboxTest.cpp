/*
 * Checks the fitting of a 9:16 view into a surface and the conversions between device pixels,
 * canvas reference pixels, world units and the camera's viewport. Each test builds a Letterbox
 * from a surface size and then queries it. The camera tests set size and position first, because
 * the world conversions read them from the camera passed in.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderFixture.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// A surface size and the view rectangle expected inside it, as x, y, width and height.
struct FitCase {
    PixelSize surface;
    PixelRect view;
};

// Checks each axis on its own, so a failure shows which one is off.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

// Worked example for the square: 1000 * 9 / 16 = 562.5 rounds to 563, and the 437 pixels left over
// split into 218 on the left and 219 on the right. A surface with a zero or negative side gives an
// empty view.
TEST(LetterboxFit, LargestCentredNineBySixteenInWholePixels) {
    const FitCase cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       // the window's own shape: no bars
        {{1080, 1920}, {0, 0, 1080, 1920}},   // HiDPI of the same window
        {{1000, 1000}, {218, 0, 563, 1000}},  // square: bars left and right
        {{1920, 1080}, {656, 0, 608, 1080}},  // landscape
        {{900, 2000}, {0, 200, 900, 1600}},   // taller than 9:16: bars above and below
        {{9, 17}, {0, 0, 9, 16}},             // odd remainder goes below
        {{0, 0}, {0, 0, 0, 0}},
        {{-5, 100}, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.surface.width) + "x" + std::to_string(c.surface.height));
        EXPECT_EQ(Letterbox::Fit(c.surface).View(), c.view);
    }
}

TEST(LetterboxCanvas, ReferencePixelsSpanTheView) {
    const Letterbox box = Letterbox::Fit({1000, 1000});
    ExpectNear(box.CanvasToDevice(Vector2{0, 0}), {218, 0});
    // The scale comes from the height, so the canvas ends at 218 + 562.5 = 780.5, half a pixel
    // short of the rounded view's edge at 781.
    ExpectNear(box.CanvasToDevice(Vector2{1080, 1920}), {218 + 1080 * 1000 / 1920.0f, 1000});
    EXPECT_FLOAT_EQ(box.CanvasScale(), 1000 / 1920.0f);
    ExpectNear(box.DeviceToCanvas(box.CanvasToDevice(Vector2{123, 456})), {123, 456});
    EXPECT_TRUE(box.Contains({218, 0}));
    EXPECT_FALSE(box.Contains({217.9f, 10}));
    // The left edge belongs to the view and the right edge does not: 218 is inside, 781 is
    // outside.
    EXPECT_FALSE(box.Contains({218 + 563, 10}));
}

class CameraMappingTest : public RenderTest {};

TEST_F(CameraMappingTest, ViewCornersLandOnTheLetterboxWhateverTheSurface) {
    camera->orthographicSize = 8;
    // An off-centre camera makes the test fail if the mapping forgets to subtract the camera's
    // position.
    camera->transform()->SetPosition({0.64f, 3, -10});
    for (PixelSize surface : {PixelSize{540, 960}, PixelSize{1000, 1000}, PixelSize{900, 2000}}) {
        SCOPED_TRACE(std::to_string(surface.width) + "x" + std::to_string(surface.height));
        const Letterbox box = Letterbox::Fit(surface);
        const PixelRect& v = box.View();
        const Vector2 topLeft = camera->ViewportToWorldPoint({0, 1, 0}).XY();
        const Vector2 bottomRight = camera->ViewportToWorldPoint({1, 0, 0}).XY();
        // Half a pixel of slack: the view's width is rounded to whole pixels.
        ExpectNear(box.WorldToDevice(*camera, topLeft), {float(v.x), float(v.y)}, 0.5f);
        ExpectNear(box.WorldToDevice(*camera, bottomRight),
                   {float(v.x + v.width), float(v.y + v.height)}, 0.5f);
        ExpectNear(box.WorldToDevice(*camera, {0.64f, 3}),
                   {v.x + v.width * 0.5f, v.y + v.height * 0.5f});
        // The orthographic size is half the visible height, so size 8 shows 16 units; a view 960
        // pixels high gives 60 pixels per unit.
        EXPECT_FLOAT_EQ(box.WorldScale(8), v.height / 16.0f);
    }
}

TEST_F(CameraMappingTest, DevicePointsMapBackToWorldAndViewport) {
    camera->orthographicSize = 6;
    camera->transform()->SetPosition({-2, 1, -10});
    const Letterbox box = Letterbox::Fit({1000, 1000});
    for (Vector2 world : {Vector2{-2, 1}, Vector2{0, 0}, Vector2{1.5f, -4}}) {
        const Vector2 device = box.WorldToDevice(*camera, world);
        // A round trip only proves that the two directions undo each other. The comparison with
        // the camera's own viewport point, and the y check at the end, catch an error made in
        // both.
        ExpectNear(box.DeviceToWorld(*camera, device), world);
        const Vector3 viewport = camera->WorldToViewportPoint({world.x, world.y, 0});
        ExpectNear(box.DeviceToViewport(device), viewport.XY(), 2e-3f);
    }
    // Up in the world is up on the screen: device y grows downwards.
    EXPECT_LT(box.WorldToDevice(*camera, {0, 2}).y, box.WorldToDevice(*camera, {0, 1}).y);
}
