// The shape cache keeps the look: real frames of the game (a level played by the bot through
// its waves, the bonus stage, the result card and the menu, and the engine demo with every
// icon) drawn with the cache and painted without it come out the same, within a few levels on
// a few soft edges.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/SimPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/Config.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "scenes/BuildList.h"
#include "scenes/DemoScene.h"
#include "support/TempFolder.h"

namespace {

constexpr int kTolerance = 8;             // levels of one channel
constexpr double kMostPixelsOff = 0.005;  // share of the surface beyond the tolerance

struct Difference {
    int64_t frame = 0;
    int64_t off = 0;     // pixels with a channel beyond the tolerance
    int64_t pixels = 0;  // pixels compared
    int worst = 0;
    int sprites = 0;  // shapes that came from the cache
};

std::vector<uint32_t> Pixels(const platform::OffscreenRenderBackend& backend) {
    const SDL_Surface* surface = backend.Surface();
    std::vector<uint32_t> pixels(static_cast<size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        std::copy(row, row + surface->w, pixels.begin() + static_cast<ptrdiff_t>(y) * surface->w);
    }
    return pixels;
}

// With GRIDFIRE_E2E_SHOTS set, both drawings of each compared frame are kept there, to be
// looked at side by side.
void SaveFor(const std::string& kind, platform::OffscreenRenderBackend& backend) {
    const char* folder = std::getenv("GRIDFIRE_E2E_SHOTS");
    if (folder == nullptr) return;
    std::filesystem::create_directories(folder);
    backend.SavePng(std::filesystem::path(folder) /
                    (kind + "-" + std::to_string(engine::Time::FrameCount()) + ".png"));
}

// This frame painted without the cache, then drawn with it (twice: the second copies what the
// first baked), compared pixel by pixel.
Difference Compare(engine::FrameRenderer& renderer, platform::OffscreenRenderBackend& backend) {
    renderer.SetShapeCache(false);
    renderer.DrawFrame();
    const std::vector<uint32_t> painted = Pixels(backend);
    SaveFor("painted", backend);
    renderer.SetShapeCache(true);
    renderer.DrawFrame();
    renderer.DrawFrame();
    const std::vector<uint32_t> cached = Pixels(backend);
    SaveFor("cached", backend);
    Difference d;
    d.frame = engine::Time::FrameCount();
    d.pixels = static_cast<int64_t>(painted.size());
    d.sprites = renderer.Stats().sprites;
    for (size_t i = 0; i < painted.size(); ++i) {
        int channel = 0;
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((painted[i] >> shift) & 0xFF);
            const int b = static_cast<int>((cached[i] >> shift) & 0xFF);
            channel = std::max(channel, std::abs(a - b));
        }
        d.worst = std::max(d.worst, channel);
        if (channel > kTolerance) ++d.off;
    }
    return d;
}

void ExpectSameLook(const std::vector<Difference>& frames) {
    ASSERT_FALSE(frames.empty());
    for (const Difference& d : frames) {
        EXPECT_GT(d.sprites, 0) << "frame " << d.frame << " drew nothing from the cache";
        EXPECT_LE(static_cast<double>(d.off), kMostPixelsOff * static_cast<double>(d.pixels))
            << "frame " << d.frame << ": " << d.off << " pixels off by more than " << kTolerance
            << " (worst " << d.worst << ")";
    }
}

std::unique_ptr<platform::OffscreenRenderBackend> Surface() {
    std::string error;
    auto backend =
        platform::OffscreenRenderBackend::Create({540, 960}, engine::Config().FontPath(), error);
    EXPECT_TRUE(backend) << error;
    return backend;
}

TEST(ShapeCacheLookTest, APlayedLevelLooksTheSameCachedAndPainted) {
    auto backend = Surface();
    ASSERT_TRUE(backend);
    engine::testing::TempFolder folder;
    SimPlayOptions options;
    options.level = 4;  // power-up boxes drift across from the fourth level on
    options.seed = 3;
    options.upgrades = "expected";
    options.dataDir = folder.Path();
    options.resultSeconds = 2;
    options.menuSeconds = 2;
    std::vector<Difference> frames;
    options.onReady = [&](engine::Engine& engine) {
        engine::FrameRenderer::Install(engine, *backend, false);
        engine.AddHook(engine::FramePhase::Draw, [&] {
            // Every five seconds of the run, from the first wave to the menu after the card.
            if (engine::Time::FrameCount() % 300 != 0) return;
            frames.push_back(Compare(engine::FrameRenderer::Of(engine), *backend));
        });
    };
    std::string error;
    const std::optional<nlohmann::json> report = SimPlay::Run(options, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ((*report)["result"], "Win");
    EXPECT_GE(frames.size(), 6u);
    ExpectSameLook(frames);
}

// A scene of the real game loaded headless, `count` of its frames `every` frames apart
// compared.
void ExpectSceneLooksTheSame(const std::function<bool(engine::SceneManager&)>& load, int count,
                             int every) {
    auto backend = Surface();
    ASSERT_TRUE(backend);
    engine::testing::TempFolder folder;
    engine::Config config;
    ASSERT_TRUE(
        config.Load(engine::Config::DefaultSettingsFile(), {{"dataDir", folder.Path().string()}}));
    engine::Engine engine(config);
    engine::FrameRenderer::Install(engine, *backend, false);
    ASSERT_TRUE(load(engine.Scenes()));
    std::vector<Difference> frames;
    for (int i = 0; i < count; ++i) {
        engine.StepFrames(every);
        frames.push_back(Compare(engine::FrameRenderer::Of(engine), *backend));
    }
    ExpectSameLook(frames);
    engine.Quit();
    engine::FrameRenderer::Uninstall(engine);
}

TEST(ShapeCacheLookTest, TheDemoWithEveryIconLooksTheSameCachedAndPainted) {
    ExpectSceneLooksTheSame(
        [](engine::SceneManager& scenes) {
            scenes::RegisterDemoScene(scenes);
            return scenes.LoadScene(scenes::kDemoSceneName);
        },
        4, 45);
}

TEST(ShapeCacheLookTest, TheMenuLooksTheSameCachedAndPainted) {
    ExpectSceneLooksTheSame(
        [](engine::SceneManager& scenes) {
            scenes::RegisterBuildList(scenes);
            return scenes.LoadScene(1);
        },
        3, 40);
}

}  // namespace
