/*
 * Opens real SDL windows and checks what depends on them: size and scale, drawing through the
 * window's renderer, the fullscreen key and controller input. The drawing tests open a window,
 * make a backend on it, install that in an engine and read the pixels back, directly or through a
 * saved PNG. The input tests build SDL events by hand and pass them straight to the handlers, so
 * no device is needed. Where no window can be opened, the tests that need one are skipped and do
 * not fail.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/Icons.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "engine/render/TextLabel.h"
#include "platform/sdl/OffscreenFixture.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Without a display the tests use SDL's dummy video driver, which still makes a window surface
// and a software renderer for it.
std::unique_ptr<platform::SdlWindow> OpenWindow(std::string& error) {
    // Either variable is enough to count as a display, so the dummy driver is chosen only when
    // both are missing.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        // The last argument, 0, keeps a driver already set in the environment. This has to come
        // before the window is opened, because SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    // 540 x 960 is exactly 9:16, the ratio the portrait check expects.
    return platform::SdlWindow::Open(PixelSize{540, 960}, error);
}

// The event starts zeroed, so key.repeat is 0 and it stands for a fresh press; a test that wants a
// held key sets the repeat itself.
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
    // Multiplied out to avoid a division. With 540 points across 1080 pixels, 10 points are 20
    // pixels, and 20 x 540 equals 10 x 1080.
    EXPECT_EQ(window->PointsToPixels({10, 20}).x * window->WindowSize().width, 10.0f * size.width);

    auto backend = platform::SdlRenderBackend::Create(*window, platformtest::FontPath(), error);
    ASSERT_TRUE(backend) << error;
    // Declared after the window and the backend, so it is destroyed before them.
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
    // The 2-unit square lies over the middle of the view, while the pixel near the corner below
    // still shows the camera's background.
    EXPECT_EQ(backend->ReadPixel(size.width / 2, size.height / 2), (Color{1, 0, 1, 1}));
    EXPECT_EQ(backend->ReadPixel(1, 1), Color::FromBytes(10, 200, 30));
    FrameRenderer::Uninstall(engine);
}

// The window's own renderer (a GPU's where there is a display, which keeps its baked textures
// premultiplied, else SDL's software one) draws cached shapes and laid-out text as it paints
// them: a few levels apart on a few soft edges at most.
TEST(SdlWindow, CachedLooksMatchPaintedOnesOnTheWindowsRenderer) {
    std::string error;
    auto window = OpenWindow(error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    auto backend = platform::SdlRenderBackend::Create(*window, platformtest::FontPath(), error);
    ASSERT_TRUE(backend) << error;
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Looks");
    scene.CreateObject("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    // Returns the component so that a caller can still set an icon or another size before the
    // first frame is drawn.
    auto add = [&](Vector3 at, Color color, ShapeKind shape, std::string_view style) {
        GameObject* object = scene.CreateObject("look");
        object->transform()->SetPosition(at);
        auto* renderer = object->AddComponent<ShapeRenderer>();
        renderer->size = {1.3f, 1.3f};
        renderer->color = color;
        renderer->shape = shape;
        renderer->cornerRadius = 0.3f;
        renderer->SetStyle(style);
        return renderer;
    };
    add({-2.01f, 3.03f, 0}, {0.9f, 0.3f, 0.2f, 1}, ShapeKind::RoundedRect, Styles::kGlossy);
    // Half see-through, so a mistake in blending alpha would show across the whole face and not
    // just on the edges.
    add({0.02f, 3, 0}, {0.2f, 0.6f, 0.9f, 0.5f}, ShapeKind::RoundedRect, "");
    add({2, 2.97f, 0}, {1, 1, 1, 1}, ShapeKind::Circle, Styles::kOutline);
    add({-2, 0.51f, 0}, {1, 1, 1, 0.7f}, ShapeKind::Icon, "")->icon = Icons::Coin;
    add({0, 0.5f, 0}, {1, 1, 1, 1}, ShapeKind::Icon, "")->icon = Icons::Heart;
    // Small and flat: one white texture tinted by the colour, see-through.
    add({2, 0.52f, 0}, {0.3f, 0.9f, 0.4f, 0.6f}, ShapeKind::RoundedRect, "")->size = {0.6f, 0.6f};
    auto* label = scene.CreateObject("label")->AddComponent<TextLabel>();
    label->transform()->SetPosition({0, -2, 0});
    label->SetText("1234");
    label->height = 1;
    label->outline = 0.08f;
    label->outlineColor = {0, 0, 0, 1};
    auto* faded = scene.CreateObject("faded")->AddComponent<TextLabel>();
    faded->transform()->SetPosition({0, -4, 0});
    faded->SetText("56");
    faded->color = {1, 0.8f, 0.2f, 0.6f};
    FrameRenderer::Install(engine, *backend, false);
    FrameRenderer& renderer = FrameRenderer::Of(engine);
    // A folder of this run's own: suites of other checkouts may run beside this one.
    const engine::testing::TempFolder folder;
    // Gives back a surface the caller has to free, or null when the PNG could not be loaded or
    // converted.
    auto shot = [&](bool cached, const char* name) {
        renderer.SetShapeCache(cached);
        // Drawn, stepped, then drawn again: the saved frame has to be one with the text already
        // laid out, or the two shots could differ in how their text was made.
        renderer.DrawFrame();
        engine.StepFrames(1);  // the text holds still: laid out from the next frame on
        renderer.DrawFrame();
        EXPECT_TRUE(backend->SavePng(folder / name));
        SDL_Surface* loaded = IMG_Load((folder / name).string().c_str());
        // RGBA32 puts the bytes in the order red, green, blue, alpha on every machine, which the
        // comparison below relies on.
        SDL_Surface* rgba =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        // The converted surface is a copy of its own, so the loaded one can go; SDL accepts null
        // here.
        SDL_FreeSurface(loaded);
        return rgba;
    };
    SDL_Surface* painted = shot(false, "painted.png");
    // Taken second, so the statistics read below belong to the cached frame.
    SDL_Surface* cached = shot(true, "cached.png");
    ASSERT_TRUE(painted && cached);
    // Without any sprites both shots would have been painted and the comparison would prove
    // nothing.
    EXPECT_GT(renderer.Stats().sprites, 0);
    // Over the pixels the scene covers (not the empty background), at most 0.5 % off.
    const auto* corner = static_cast<const Uint8*>(painted->pixels);
    int drawn = 0;
    int off = 0;
    for (int y = 0; y < painted->h; ++y) {
        // Rows are found by pitch, since a surface may pad its rows beyond four bytes a pixel.
        const auto* a = static_cast<const Uint8*>(painted->pixels) + y * painted->pitch;
        const auto* b = static_cast<const Uint8*>(cached->pixels) + y * cached->pitch;
        for (int i = 0; i < painted->w * 4; i += 4) {
            int worst = 0;
            bool background = true;
            // Only the three colour channels are compared; the alpha byte is left out.
            for (int c = 0; c < 3; ++c) {
                worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
                // A pixel is background only if both shots match the corner, so a look missing
                // from one of them still counts as drawn.
                background = background && a[i + c] == corner[c] && b[i + c] == corner[c];
            }
            drawn += !background;
            // A pixel that is off differs between the shots, so it cannot be background in both:
            // those counted here are always among the drawn ones.
            off += worst > 8;
        }
    }
    // Keeps the next check meaningful: at 10001 drawn pixels the limit is 50, while an empty scene
    // would allow none and pass.
    EXPECT_GT(drawn, 10000);
    EXPECT_LE(off, drawn / 200) << off << " of " << drawn << " pixels off by more than 8 levels";
    SDL_FreeSurface(painted);
    SDL_FreeSurface(cached);
    FrameRenderer::Uninstall(engine);
}

TEST(SdlWindow, F11TogglesFullscreenAndOtherKeysPassThrough) {
    std::string error;
    auto window = OpenWindow(error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    // False means the event was not consumed and is left for others to handle.
    EXPECT_FALSE(window->HandleEvent(Key(SDLK_ESCAPE)));
    const bool before = window->IsFullscreen();
    EXPECT_TRUE(window->HandleEvent(Key(SDLK_F11)));
    SDL_Event repeat = Key(SDLK_F11);
    repeat.key.repeat = 1;
    EXPECT_TRUE(window->HandleEvent(repeat)) << "held down: consumed, not toggled again";
    // One toggle in total: had the repeat toggled too, the window would be back in its first
    // state.
    EXPECT_NE(window->IsFullscreen(), before);
    window->ToggleFullscreen();
    EXPECT_EQ(window->IsFullscreen(), before);
}

TEST(SdlWindow, ImpossibleSizeIsAClearError) {
    std::string error;
    // There is no skip here, as no window is expected: the message has to name the size with or
    // without a video driver.
    EXPECT_EQ(platform::SdlWindow::Open(PixelSize{0, 960}, error), nullptr);
    EXPECT_NE(error.find("0 x 960"), std::string::npos) << error;
}

// A controller's SDL events reach the game by the pad's names: buttons as "Pad..." keys (or
// swipes for the d-pad), the left stick in tenths, so a resting stick's jitter is nothing.
class SdlPadTest : public enginetest::EngineTest {};

TEST_F(SdlPadTest, ControllerEventsGoByThePadsNames) {
    std::string error;
    auto window = OpenWindow(error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    engine::Input& input = engine::Input::Current();
    platform::SdlInput sdl(input, window->Handle());
    // Both subscriptions write to this one list, so it also checks the order between swipes and
    // keys.
    std::vector<std::string> heard;
    GameObject* listener = MakeObject("listener");
    input.Swipes().Subscribe(listener, [&heard](const std::string& d) { heard.push_back(d); });
    engine.Events().Subscribe<KeyEvent>(listener, [&heard](KeyEvent& e) {
        // Releases are left out, so pressing and letting go of Start adds one entry.
        if (e.down) heard.push_back(e.key);
    });
    auto button = [](Uint8 which, bool down) {
        SDL_Event event{};
        // Only the type tells a press from a release; the event's state field stays zero.
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = which;
        return event;
    };
    auto axis = [](Uint8 which, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = which;
        event.caxis.value = value;
        return event;
    };
    // An axis runs from -32768 to 32767, so 30000 is about 0.92 and 30500 about 0.93, both in the
    // tenth 0.9. SDL's vertical axis grows downwards, hence "Down", and the return to 0 adds
    // nothing.
    const SDL_Event events[] = {
        button(SDL_CONTROLLER_BUTTON_START, true),
        button(SDL_CONTROLLER_BUTTON_START, false),
        button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
        axis(SDL_CONTROLLER_AXIS_LEFTY, 30000),
        axis(SDL_CONTROLLER_AXIS_LEFTY, 30500),    // the same tenth: dropped
        axis(SDL_CONTROLLER_AXIS_RIGHTX, -30000),  // not the left stick
        axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
    };
    // Handle answers true even for the events that lead to nothing, such as the right stick's.
    for (const SDL_Event& event : events) EXPECT_TRUE(sdl.Handle(event));
    engine.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"PadStart", "Left", "Down"}));
}
