#include "app/AppRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/StateReport.h"
#include "app/StopSignal.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/Config.h"
#include "levels/LevelCatalogue.h"
#include "platform/null/OffscreenRenderBackend.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/BuildList.h"
#include "scenes/DemoScene.h"
#include "scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

int Fail(const std::string& message) {
    std::fprintf(stderr, "gridfire: %s\n", message.c_str());
    return 1;
}

// Writes the PNGs of a --screenshot-every run: one each time that much real time has passed.
class ScreenshotSeries {
public:
    ScreenshotSeries(double every, std::filesystem::path folder)
        : every_(every), folder_(std::move(folder)), next_(every) {}

    bool Prepare(std::string& error) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        if (ec)
            error = "cannot make the screenshot folder " + folder_.string() + ": " + ec.message();
        return !ec;
    }

    bool Due() const { return engine::FrameClock::Reached(engine::Time::RealTime(), next_); }

    void Save(engine::RenderBackend& backend) {
        next_ += every_;
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%06lld.png",
                      static_cast<long long>(engine::Time::FrameCount()));
        backend.SavePng(folder_ / name);
    }

private:
    double every_;
    std::filesystem::path folder_;
    double next_;
};

// Sleeps out the rest of the frame so that the window runs at the target frame rate.
void PaceFrame(Clock::time_point frameStart) {
    const int target = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
    const auto budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
    const auto end = frameStart + budget;
    // Sleep coarsely, then yield for the last stretch, which sleep overshoots.
    const auto coarse = end - std::chrono::milliseconds(2);
    if (Clock::now() < coarse) std::this_thread::sleep_until(coarse);
    while (Clock::now() < end) std::this_thread::yield();
}

}  // namespace

int AppRunner::Run(const AppOptions& options) {
    engine::Config config;
    const std::filesystem::path settingsFile =
        options.settingsFile ? std::filesystem::path(*options.settingsFile)
                             : engine::Config::DefaultSettingsFile(options.settings);
    if (!config.Load(settingsFile, options.settings)) return Fail(config.Error());

    // A broken level would fail mid-game; refuse the whole catalogue before any scene instead.
    const LevelCatalogue& levels = LevelCatalogue::Shipped(config);
    if (!levels.Ok()) return Fail(levels.Report());

    // Bad input files are refused before anything starts.
    std::optional<engine::InputScript> script;
    if (options.inputFile) {
        std::vector<std::string> errors;
        script = engine::InputScript::Load(*options.inputFile, errors);
        if (!script) {
            for (const std::string& error : errors)
                std::fprintf(stderr, "gridfire: %s\n", error.c_str());
            return 1;
        }
    }
    std::optional<ScreenshotSeries> series;
    if (options.screenshotEvery) {
        series.emplace(*options.screenshotEvery, *options.screenshotDir);
        std::string error;
        if (!series->Prepare(error)) return Fail(error);
    }

    const uint64_t seed = options.seed ? *options.seed : engine::Random::FreshSeed();
    engine::Random::Global().Seed(seed);
    engine::Log::Info("Random seed " + std::to_string(seed));

    // The window (or the offscreen surface) outlives the engine that draws into it.
    std::string error;
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<engine::RenderBackend> backend;
    if (options.headless) {
        backend = platform::OffscreenRenderBackend::Create(
            {config.WindowWidth(), config.WindowHeight()}, config.FontPath(), error);
    } else {
        window = platform::SdlWindow::Open(config, error);
        if (!window) {
            return Fail("cannot open a window (" + error +
                        "); run with --headless without a display");
        }
        // Without a display SDL falls back to an invisible video driver: nobody would see the
        // window, so say so, unless that driver was asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string driverName = driver ? driver : "";
        if ((driverName == "offscreen" || driverName == "dummy") &&
            std::getenv("SDL_VIDEODRIVER") == nullptr) {
            return Fail("cannot open a window (no display); run with --headless without a display");
        }
        backend = platform::SdlRenderBackend::Create(*window, config.FontPath(), error);
    }
    if (!backend) return Fail(error);

    engine::Analytics::Main().Initialize(engine::JsonLinesSink::InDataDir(config.DataDir()));
    engine::Engine engine(config);
    // Software drawing is slow: a headless run draws only the frames it saves.
    engine::FrameRenderer::Install(engine, *backend, !options.headless);
    auto drawForSaving = [&] {
        if (options.headless) engine::FrameRenderer::Of(engine).DrawFrame();
    };
    engine::Input& input = engine::Input::Current();
    if (script) input.Play(std::move(*script));
    std::unique_ptr<platform::SdlInput> sdlInput;
    if (window) sdlInput = std::make_unique<platform::SdlInput>(input, window->Handle());

    scenes::RegisterBuildList(engine.Scenes());
    scenes::RegisterDemoScene(engine.Scenes());
    bool loaded;
    scenes::SetStartLevelOverride(options.level ? std::optional<int>(*options.level - 1)
                                                : std::nullopt);
    if (options.level) {
        loaded = engine.Scenes().LoadScene(1);
    } else if (options.demo) {
        loaded = engine.Scenes().LoadScene(scenes::kDemoSceneName);
    } else if (options.scene) {
        loaded = engine.Scenes().LoadScene(*options.scene);
    } else {
        loaded = engine.Scenes().LoadScene(0);
    }
    if (!loaded) return 1;

    std::optional<int64_t> frameLimit = options.frames;
    if (options.headless && !options.frames && !options.seconds)
        frameLimit = kDefaultHeadlessFrames;
    // After the window is open: SDL puts its own handlers in place when it starts.
    StopSignal::Install();
    auto finished = [&] {
        if (engine.QuitRequested() || StopSignal::Raised()) return true;
        if (frameLimit && engine::Time::FrameCount() >= *frameLimit) return true;
        return options.seconds &&
               engine::FrameClock::Reached(engine::Time::RealTime(), *options.seconds);
    };

    auto last = Clock::now();
    while (!finished()) {
        if (window) {
            const auto frameStart = Clock::now();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (window->HandleEvent(event)) continue;
                sdlInput->Handle(event);
            }
            const double delta = std::chrono::duration<double>(frameStart - last).count();
            last = frameStart;
            engine.Frame(delta);
            PaceFrame(frameStart);
        } else {
            engine.Frame(engine::Engine::kHeadlessFrame);
        }
        if (series && series->Due()) {
            drawForSaving();
            series->Save(*backend);
        }
    }

    if (StopSignal::Raised())
        engine::Log::Info("Stopped by a signal: quitting as a closed window does");
    int status = 0;
    if (options.screenshot) {
        drawForSaving();
        // As with --screenshot-every, a folder that does not exist yet is made.
        const std::filesystem::path shot(*options.screenshot);
        std::error_code ec;
        if (shot.has_parent_path()) std::filesystem::create_directories(shot.parent_path(), ec);
        if (!backend->SavePng(shot)) {
            status = Fail("cannot write the screenshot " + *options.screenshot);
        }
    }
    // Every component hears about the quit while the save store can still write.
    engine.Quit();
    if (options.stateJson && !StateReport::Write(engine, *options.stateJson, error)) {
        status = Fail(error);
    }
    engine::FrameRenderer::Uninstall(engine);
    return status;
}
