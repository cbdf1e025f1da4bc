#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <limits>
#include <utility>

#include "content/Palette.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Styles.h"
#include "engine/render/TextLabel.h"
#include "platform/sdl/OffscreenFixture.h"
#include "support/TempFolder.h"

using namespace engine;
using platformtest::OffscreenTest;

namespace {

ShapeRenderer* Square(GameObject* object, Color color, float side, int order = 0) {
    auto* shape = object->AddComponent<ShapeRenderer>();
    shape->size = {side, side};
    shape->color = color;
    shape->sortingOrder = order;
    return shape;
}

// Draws one rounded rectangle on the canvas, as the widgets do.
class CanvasBox : public Renderer {
public:
    ENGINE_CLONEABLE(CanvasBox)
    Vector2 centre;
    Vector2 size;
    Color color;
    void Draw(DrawList& list, const DrawItem& base) const override {
        DrawItem& item = list.Add();
        item = base;
        item.space = DrawSpace::Canvas;
        item.placement.origin = centre;
        item.size = size;
        item.color = color;
    }
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

}  // namespace

class OffscreenRenderTest : public OffscreenTest {};

TEST_F(OffscreenRenderTest, ShapeColourOnTheCameraBackground) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(20, 30, 40);
    Square(MakeObject("block"), kRed, 2);
    // Copied from the shape cache, or painted as triangles (the cache's reference): the same
    // pixels, in one call to the backend either way.
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "painted");
        FrameRenderer::Of(engine).SetShapeCache(cached);
        DrawFrame();
        EXPECT_EQ(Pixel(135, 240), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(Pixel(135 + 25, 240 + 25), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(Pixel(2, 2), (std::array<int, 3>{20, 30, 40}));
        EXPECT_EQ(Pixel(135 + 35, 240), (std::array<int, 3>{20, 30, 40}));
        EXPECT_EQ(Stats().sprites, cached ? 1 : 0);
        EXPECT_EQ(Stats().textureCalls, cached ? 1 : 0);
        EXPECT_EQ(Stats().geometryCalls, cached ? 0 : 1);
    }
}

TEST_F(OffscreenRenderTest, EdgesAreFeatheredNotStepped) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(0, 0, 0);
    // The right edge at x = 135 + 30.5 falls through the middle of pixel 165.
    GameObject* object = MakeObject("block", {0.5f / 30, 0, 0});
    Square(object, Color::White(), 2);
    DrawFrame();
    EXPECT_GT(Pixel(164, 240)[0], 240);
    const int edge = Pixel(165, 240)[0];
    EXPECT_GT(edge, 80);
    EXPECT_LT(edge, 180);
    EXPECT_LT(Pixel(166, 240)[0], 15);
}

TEST_F(OffscreenRenderTest, TranslucentShapesBlendWhateverTheirShape) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(0, 0, 0);
    // A plain rectangle (two triangles SDL may take as one rectangle), a rounded one, a circle
    // and a shaded one, all half see-through.
    ShapeRenderer* plain = Square(MakeObject("plain", {-2.5f, 3, 0}), {1, 0, 0, 0.5f}, 2);
    ShapeRenderer* rounded = Square(MakeObject("rounded", {2.5f, 3, 0}), {1, 0, 0, 0.5f}, 2);
    rounded->cornerRadius = 0.5f;
    ShapeRenderer* round = Square(MakeObject("round", {-2.5f, -3, 0}), {1, 0, 0, 0.5f}, 2);
    round->shape = ShapeKind::Circle;
    Square(MakeObject("shaded", {2.5f, -3, 0}), {1, 0, 0, 0.5f}, 2)->SetStyle("glossy");
    DrawFrame();
    for (auto [x, y] : {std::pair{60, 150}, {210, 150}, {60, 330}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(Near(Pixel(x, y), {128, 0, 0}, 2)) << Pixel(x, y)[0];
    }
    // The shade darkens the lower half.
    EXPECT_GT(Pixel(210, 300)[0], Pixel(210, 350)[0]);
    EXPECT_GT(Pixel(210, 350)[0], 60);
    // Drawn opaque again, the same looks are at full colour (within a level).
    for (auto* shape : {plain, rounded, round}) shape->color = {1, 0, 0, 1};
    DrawFrame();
    for (auto [x, y] : {std::pair{60, 150}, {210, 150}, {60, 330}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(Near(Pixel(x, y), {255, 0, 0}, 1)) << Pixel(x, y)[0];
    }
}

TEST_F(OffscreenRenderTest, HigherOrderDrawsOnTopAndGroupsLiftTheirChildren) {
    ASSERT_TRUE(backend);
    ShapeRenderer* red = Square(MakeObject("red"), kRed, 2, 1);
    GameObject* holder = MakeObject("holder");
    GameObject* blueObject = scene.CreateObject("blue", holder->transform());
    ShapeRenderer* blue = Square(blueObject, kBlue, 2, 0);
    DrawFrame();
    EXPECT_EQ(Pixel(135, 240), (std::array<int, 3>{255, 0, 0}));
    blue->sortingOrder = 2;
    DrawFrame();
    EXPECT_EQ(Pixel(135, 240), (std::array<int, 3>{0, 0, 255}));
    blue->sortingOrder = 0;
    red->SetSortingLayer("UI");
    auto* group = holder->AddComponent<SortingGroup>();
    DrawFrame();
    EXPECT_EQ(Pixel(135, 240), (std::array<int, 3>{255, 0, 0}));
    group->SetSortingLayer("UI");
    group->sortingOrder = 5;
    DrawFrame();
    EXPECT_EQ(Pixel(135, 240), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(OffscreenRenderTest, TextShowsWhereItsLabelIs) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(0, 0, 0);
    auto* label = MakeObject("number", {0, -4, 0})->AddComponent<TextLabel>();
    label->SetText("88");
    label->height = 1;  // 30 pixels of capitals
    DrawFrame();
    EXPECT_EQ(Stats().textCalls, 1);
    // Centred on (135, 360): two digits about 40 pixels wide and 30 high.
    const int inside = BrightPixels(105, 340, 165, 380);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(BrightPixels(0, 0, 270, 330), 0);
    EXPECT_EQ(BrightPixels(0, 390, 270, 480), 0);
    EXPECT_EQ(BrightPixels(0, 330, 100, 390), 0);
    // Its capitals are centred on the position: as much ink above the middle as below.
    const int above = BrightPixels(105, 330, 165, 360);
    const int below = BrightPixels(105, 360, 165, 390);
    EXPECT_NEAR(above, below, inside / 8);
}

TEST_F(OffscreenRenderTest, CanvasAndWorldShareTheLetterboxedView) {
    std::string error;
    backend = platform::OffscreenRenderBackend::Create({400, 400}, platformtest::FontPath(), error);
    ASSERT_TRUE(backend) << error;
    FrameRenderer::Install(engine, *backend);
    camera->backgroundColor = Color::FromBytes(20, 30, 40);
    auto* box = MakeObject("hud")->AddComponent<CanvasBox>();
    box->centre = {1080 - 60, 60};  // the canvas's top-right corner
    box->size = {120, 120};
    box->color = kBlue;
    Square(MakeObject("centre"), kRed, 1);
    DrawFrame();
    // A 225 x 400 view in the middle of the square surface, bars either side.
    EXPECT_TRUE(Near(Pixel(40, 200), Bytes(Palette::Letterbox)));
    EXPECT_TRUE(Near(Pixel(360, 200), Bytes(Palette::Letterbox)));
    EXPECT_EQ(Pixel(100, 390), (std::array<int, 3>{20, 30, 40}));
    EXPECT_EQ(Pixel(200, 200), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(87 + 225 - 10, 10), (std::array<int, 3>{0, 0, 255}));
    // Nothing spills into the bars.
    EXPECT_TRUE(Near(Pixel(87 + 225 + 5, 10), Bytes(Palette::Letterbox)));
}

TEST_F(OffscreenRenderTest, ShapesShareOneCallUntilATextComesBetween) {
    ASSERT_TRUE(backend);
    // Two squares of one size and different colours share the cache's white texture of that
    // size, so they go in one call as they do painted; the text between ends the batch.
    Square(MakeObject("a"), kRed, 1, 0);
    Square(MakeObject("b", {2, 0, 0}), kBlue, 1, 1);
    auto* label = MakeObject("text")->AddComponent<TextLabel>();
    label->SetText("5");
    label->sortingOrder = 2;
    Square(MakeObject("c", {-2, 0, 0}), kRed, 1, 3);
    Square(MakeObject("far", {50, 0, 0}), kRed, 1, 3);
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "painted");
        FrameRenderer::Of(engine).SetShapeCache(cached);
        DrawFrame();
        EXPECT_EQ(Stats().textureCalls, cached ? 2 : 0);
        EXPECT_EQ(Stats().sprites, cached ? 3 : 0);
        EXPECT_EQ(Stats().geometryCalls, cached ? 0 : 2);
        EXPECT_EQ(Stats().textCalls, 1);
        EXPECT_EQ(Stats().culled, 1);
        EXPECT_EQ(Stats().items, 5);
    }
    EXPECT_EQ(FrameRenderer::Of(engine).Cache().GetStats().textures, 1);
}

// The shape cache keeps texture ids of the backend that made them: a backend that goes first
// (a test's surface declared after its engine) is never called again, and the next one
// starts afresh.
TEST(ShapeCacheLifetimeTest, ABackendMayGoBeforeTheEngine) {
    std::string error;
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Lifetime");
    scene.CreateObject("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    Square(scene.CreateObject("block"), kRed, 2);
    {
        auto first =
            platform::OffscreenRenderBackend::Create({270, 480}, platformtest::FontPath(), error);
        ASSERT_TRUE(first) << error;
        FrameRenderer::Install(engine, *first);
        engine.StepFrames(1);
        ASSERT_EQ(FrameRenderer::Of(engine).Cache().GetStats().textures, 1);
    }
    auto second =
        platform::OffscreenRenderBackend::Create({270, 480}, platformtest::FontPath(), error);
    ASSERT_TRUE(second) << error;
    FrameRenderer::Install(engine, *second);
    engine.StepFrames(1);
    EXPECT_EQ(second->ReadPixel(135, 240), kRed);
    EXPECT_EQ(FrameRenderer::Of(engine).Stats().sprites, 1);
    // `second` goes before `engine` as well, with the renderer still installed.
}

// A window's screenshots are drawn into an offscreen surface and the window is installed
// again: the surface gets the frame even when nothing changed, and neither backend's cache is
// thrown away by the switch.
TEST(ShapeCacheLifetimeTest, EachBackendKeepsItsOwnCacheAcrossSwitches) {
    std::string error;
    auto window =
        platform::OffscreenRenderBackend::Create({270, 480}, platformtest::FontPath(), error);
    auto shots =
        platform::OffscreenRenderBackend::Create({270, 480}, platformtest::FontPath(), error);
    ASSERT_TRUE(window && shots) << error;
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Switch");
    scene.CreateObject("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    Square(scene.CreateObject("block"), kRed, 2);
    FrameRenderer& renderer = FrameRenderer::Of(engine);
    renderer.SetSkipUnchanged(true);
    FrameRenderer::Install(engine, *window);
    engine.StepFrames(2);
    EXPECT_EQ(renderer.SkippedFrames(), 1);
    for (int shot = 0; shot < 2; ++shot) {
        FrameRenderer::Install(engine, *shots, false);
        renderer.DrawFrame();
        EXPECT_EQ(shots->ReadPixel(135, 240), kRed);
        EXPECT_EQ(renderer.Cache().GetStats().baked, 1);
        FrameRenderer::Install(engine, *window);
        engine.StepFrames(1);
        EXPECT_EQ(renderer.Cache().GetStats().baked, 1) << "the window's texture is still there";
    }
    FrameRenderer::Uninstall(engine);
}

TEST_F(OffscreenRenderTest, PngIsWrittenAndReadsBackTheSame) {
    ASSERT_TRUE(backend);
    Square(MakeObject("block"), Color::FromBytes(250, 160, 20), 3);
    DrawFrame();
    // A folder of this run's own: suites of other checkouts may run beside this one.
    const engine::testing::TempFolder folder;
    const auto file = folder / "frame.png";
    ASSERT_TRUE(backend->SavePng(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 270);
    EXPECT_EQ(loaded->h, 480);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels) + 240 * rgba->pitch + 135 * 4;
    EXPECT_EQ((std::array<int, 3>{pixels[0], pixels[1], pixels[2]}), Pixel(135, 240));
    EXPECT_EQ((std::array<int, 3>{pixels[0], pixels[1], pixels[2]}),
              (std::array<int, 3>{250, 160, 20}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    LogCapture log;
    const auto missing = folder.Path() / "no" / "such" / "folder" / "frame.png";
    EXPECT_FALSE(backend->SavePng(missing));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text.rfind("Cannot write \"" + missing.string() + "\": ", 0), 0u)
        << log.Lines()[0].text;
}

TEST_F(OffscreenRenderTest, TranslucentDashesBlendWhereverTheyFall) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(0, 0, 0);
    // A fraction of a pixel off the grid, as the lanes' dashes fall: each blends by its alpha.
    auto* line = MakeObject("lane")->AddComponent<LineRenderer>();
    line->SetPosition(0, {-3, 0.3f / 30, 0});
    line->SetPosition(1, {3, 0.3f / 30, 0});
    line->width = 0.2f;
    line->dashLength = 1;
    line->gapLength = 1;
    line->SetColor({1, 1, 1, 0.5f});
    DrawFrame();
    for (int x : {60, 120, 180}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(Pixel(x, 240), {128, 128, 128}, 2)) << Pixel(x, 240)[0];
        EXPECT_EQ(Pixel(x + 30, 240), (std::array<int, 3>{0, 0, 0})) << "the gap after it";
    }
}

TEST_F(OffscreenRenderTest, BrokenNumbersDrawNothingAndNeverCrash) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(20, 30, 40);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Square(MakeObject("lost", {nan, 0, 0}), kRed, 2);
    Square(MakeObject("huge"), kRed, inf);
    ShapeRenderer* grey = Square(MakeObject("grey"), {nan, nan, nan, 1}, 1);
    grey->shape = ShapeKind::Circle;
    auto* label = MakeObject("label", {0, 2, 0})->AddComponent<TextLabel>();
    label->SetText("12");
    label->height = nan;
    auto* line = MakeObject("line")->AddComponent<LineRenderer>();
    line->SetPosition(1, {inf, 0, 0});
    DrawFrame();
    EXPECT_EQ(Pixel(2, 2), (std::array<int, 3>{20, 30, 40}));
    EXPECT_EQ(Pixel(135, 240), (std::array<int, 3>{0, 0, 0})) << "the NaN colour is black";
}

TEST(OffscreenBackend, BadFontOrSizeIsAClearError) {
    std::string error;
    EXPECT_EQ(platform::OffscreenRenderBackend::Create({100, 100}, "/no/such/font.ttf", error),
              nullptr);
    EXPECT_NE(error.find("Cannot open the font \"/no/such/font.ttf\""), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(platform::OffscreenRenderBackend::Create({0, 100}, platformtest::FontPath(), error),
              nullptr);
    EXPECT_NE(error.find("0 x 100"), std::string::npos) << error;
    auto backend =
        platform::OffscreenRenderBackend::Create({8, 8}, platformtest::FontPath(), error);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->ReadPixel(-1, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(backend->ReadPixel(8, 0), (Color{0, 0, 0, 0}));
}

// A hidden panel readied ahead shows without a new look or text in its first frame: Prepare
// bakes what it would draw and lays out its texts, a frame's share per call, and draws nothing.
TEST_F(OffscreenRenderTest, APreparedHiddenPanelShowsWithoutNewLooks) {
    ASSERT_TRUE(backend);
    camera->backgroundColor = Color::FromBytes(0, 0, 0);
    GameObject* panel = MakeObject("panel");
    // More than one call bakes (five looks of 300 x 300 pixels).
    for (int i = 0; i < 5; ++i) {
        GameObject* part = MakeObject("part", {0, -6.0f + 3.0f * static_cast<float>(i), 0});
        part->transform()->SetParent(panel->transform());
        const auto shade = static_cast<uint8_t>(60 + 40 * i);  // five looks, not one
        Square(part, Color::FromBytes(40, shade, 90), 10)->SetStyle(Styles::kGlossy);
    }
    GameObject* hidden = MakeObject("hidden");
    hidden->transform()->SetParent(panel->transform());
    hidden->SetActive(false);
    Square(hidden, kRed, 1);
    auto* label = MakeObject("title", {0, 6, 0})->AddComponent<TextLabel>();
    label->transform()->SetParent(panel->transform());
    label->SetText("READY");
    label->height = 1;
    panel->SetActive(false);
    DrawFrame();
    FrameRenderer& renderer = FrameRenderer::Of(engine);
    const int64_t bakedBefore = renderer.Cache().GetStats().baked;
    const auto textBefore = backend->TextCache().GetStats();

    int calls = 1;
    while (!renderer.Prepare(*panel)) {
        ASSERT_LT(++calls, 10);
        DrawFrame();
    }
    EXPECT_GT(calls, 1) << "the looks were readied over several calls";
    EXPECT_EQ(renderer.Cache().GetStats().baked, bakedBefore + 5) << "the hidden child too?";
    EXPECT_EQ(backend->TextCache().GetStats().created, textBefore.created + 1);
    DrawFrame();
    EXPECT_EQ(BrightPixels(0, 0, 270, 480, 30), 0) << "nothing was drawn";

    panel->SetActive(true);
    DrawFrame();
    EXPECT_EQ(renderer.Cache().GetStats().baked, bakedBefore + 5);
    EXPECT_EQ(backend->TextCache().GetStats().created, textBefore.created + 1);
    EXPECT_GT(Stats().sprites, 3);
}
