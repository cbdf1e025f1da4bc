// Looks that change from frame to frame (a pop, a fade, a colour shift, the camera moving) are
// drawn from textures they share meanwhile instead of baking one a frame, and come to rest as
// their exact look.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "platform/sdl/OffscreenFixture.h"

using namespace engine;

namespace {

class ChangingLooksTest : public platformtest::OffscreenTest {
protected:
    ShapeRenderer* Square(const char* name, Vector3 at, float side, Color color) {
        auto* shape = MakeObject(name, at)->AddComponent<ShapeRenderer>();
        shape->size = {side, side};
        shape->color = color;
        return shape;
    }
    int64_t Baked() { return FrameRenderer::Of(engine).Cache().GetStats().baked; }
};

TEST_F(ChangingLooksTest, APopCopiesNearbySizesAndRestsOnItsExactLook) {
    ASSERT_TRUE(backend);
    ShapeRenderer* pill = Square("pill", {}, 4, Color::FromBytes(60, 90, 200));
    pill->SetStyle(Styles::kGlossy);
    DrawFrame();
    const int64_t start = Baked();
    // Twenty frames growing by a hundredth each: a size step (an eighth) covers many of them.
    for (int i = 1; i <= 20; ++i) {
        const float scale = 1 + 0.01f * static_cast<float>(i);
        pill->transform()->SetLocalScale({scale, scale, 1});
        DrawFrame();
    }
    EXPECT_LE(Baked() - start, 4) << "one texture per size step, not one a frame";
    const int64_t growing = Baked();
    DrawFrame();
    EXPECT_EQ(Baked(), growing + 1) << "at rest: its exact look, once";
    DrawFrame();
    EXPECT_EQ(Baked(), growing + 1);
}

TEST_F(ChangingLooksTest, AColourShiftKeepsOneTextureAndShowsEachColour) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(0, 0, 0);
    // 120 x 120 pixels: above the size whose flat looks always share the white texture.
    ShapeRenderer* tile = Square("tile", {}, 4, Color::FromBytes(40, 60, 100));
    DrawFrame();
    const int64_t start = Baked();
    for (int i = 1; i <= 10; ++i) {
        const auto level = static_cast<uint8_t>(100 + 10 * i);
        tile->color = Color::FromBytes(40, 60, level);
        DrawFrame();
        EXPECT_TRUE(Near(Pixel(135, 240), {40, 60, level}, 1)) << "frame " << i;
    }
    EXPECT_LE(Baked() - start, 1) << "the white texture, tinted";
}

TEST_F(ChangingLooksTest, AMovingCameraKeepsTheFieldsTextures) {
    ASSERT_TRUE(backend);
    for (int x = -3; x <= 3; ++x) {
        Square("tile", {1.28f * static_cast<float>(x), 0, 0}, 1.2f, Color::FromBytes(58, 128, 54))
            ->SetStyle(Styles::kGlossy);
    }
    DrawFrame();
    const int64_t start = Baked();
    // A glide of a tenth of a pixel and a bit a frame, both ways.
    for (int i = 1; i <= 30; ++i) {
        camera->transform()->SetPosition(
            {0.0037f * static_cast<float>(i), -0.0041f * static_cast<float>(i), -10});
        DrawFrame();
    }
    EXPECT_EQ(Baked(), start);
}

// A large look faded as one (a dim, an overlay) is copied through its opaque middle, which SDL
// blends several times faster; it looks as painted.
TEST_F(ChangingLooksTest, AFadedOverlayLooksAsPaintedThroughItsMiddle) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(20, 30, 40);
    for (int x = -3; x <= 3; ++x) {
        Square("tile", {1.28f * static_cast<float>(x), 0, 0}, 1.2f,
               Color::FromBytes(static_cast<uint8_t>(120 + 15 * x), 180, 60));
    }
    ShapeRenderer* overlay = Square("overlay", {0, 0, 0}, 20, Color{0.1f, 0.1f, 0.3f, 0.5f});
    overlay->sortingOrder = 5;
    FrameRenderer& renderer = FrameRenderer::Of(engine);
    renderer.SetShapeCache(false);
    DrawFrame();
    std::vector<std::array<int, 3>> painted;
    for (int y = 10; y < 470; y += 7) {
        for (int x = 10; x < 260; x += 7) painted.push_back(Pixel(x, y));
    }
    renderer.SetShapeCache(true);
    const int64_t before = backend->MiddleCopies();
    DrawFrame();
    EXPECT_EQ(backend->MiddleCopies(), before + 1);
    size_t i = 0;
    for (int y = 10; y < 470; y += 7) {
        for (int x = 10; x < 260; x += 7) {
            EXPECT_TRUE(Near(Pixel(x, y), painted[i++], 2)) << "at " << x << ", " << y;
        }
    }
}

}  // namespace
