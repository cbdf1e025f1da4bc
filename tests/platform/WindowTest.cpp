/*
 * Opens an SDL window and checks its proportions, its point-to-pixel scale, a frame drawn into it
 * and its fullscreen key. Tests that need a window get it from one helper and skip, rather than
 * fail, when it comes back null. The drawing test builds a scene in its own engine, connects a
 * backend made from the window, steps frames and reads pixels back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/ShapeRenderer.h"
#include "platform/OffscreenFixture.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"

using namespace engine;

namespace {

// Without a display the tests use SDL's dummy video driver, which still makes a window surface
// and a software renderer for it.
std::unique_ptr<platform::SdlWindow> OpenWindow(std::string& error) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        // The final 0 keeps a driver already set in the environment. SDL reads this variable when
        // video starts, so it is set before Open.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    return platform::SdlWindow::Open(PixelSize{540, 960}, error);
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

}  // namespace

TEST(SdlWindow, OpensPortraitAndDrawsThroughTheSharedPath) {
    std::string error;
    auto window = OpenWindow(error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    const PixelSize size = window->DrawableSize();
    ASSERT_GT(size.width, 0);
    // Portrait, shrunk to the screen if it is small, but never reshaped.
    EXPECT_NEAR(static_cast<double>(size.width) / size.height, 9.0 / 16.0, 0.01);
    // Multiplied out to avoid a division: with 540 points across 1080 pixels, 10 points give 20
    // pixels, and 20 * 540 = 10 * 1080.
    EXPECT_EQ(window->PointsToPixels({10, 20}).x * window->WindowSize().width, 10.0f * size.width);

    auto backend = platform::SdlRenderBackend::Create(*window, platformtest::FontPath(), error);
    ASSERT_TRUE(backend) << error;
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Window");
    GameObject* cameraObject = scene.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(10, 200, 30);
    auto* shape = scene.CreateObject("block")->AddComponent<ShapeRenderer>();
    shape->size = {2, 2};
    shape->color = {1, 0, 1, 1};
    FrameRenderer::Install(engine, *backend);
    engine.StepFrames(2);
    // The block sits at the default position, so it covers the centre, while the corner pixel
    // below still shows the camera's background.
    EXPECT_EQ(backend->ReadPixel(size.width / 2, size.height / 2), (Color{1, 0, 1, 1}));
    EXPECT_EQ(backend->ReadPixel(1, 1), Color::FromBytes(10, 200, 30));
    FrameRenderer::Uninstall(engine);
}

TEST(SdlWindow, F11TogglesFullscreenAndOtherKeysPassThrough) {
    std::string error;
    auto window = OpenWindow(error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    EXPECT_FALSE(window->HandleEvent(Key(SDLK_ESCAPE)));
    const bool before = window->IsFullscreen();
    EXPECT_TRUE(window->HandleEvent(Key(SDLK_F11)));
    SDL_Event repeat = Key(SDLK_F11);
    repeat.key.repeat = 1;
    EXPECT_TRUE(window->HandleEvent(repeat)) << "held down: consumed, not toggled again";
    // One toggle from two F11 events; a second from the repeat would have restored the first
    // state.
    EXPECT_NE(window->IsFullscreen(), before);
    window->ToggleFullscreen();
    EXPECT_EQ(window->IsFullscreen(), before);
}

TEST(SdlWindow, ImpossibleSizeIsAClearError) {
    std::string error;
    EXPECT_EQ(platform::SdlWindow::Open(PixelSize{0, 960}, error), nullptr);
    EXPECT_NE(error.find("0 x 960"), std::string::npos) << error;
}
