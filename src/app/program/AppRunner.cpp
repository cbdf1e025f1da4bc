#include "app/program/AppRunner.h"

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

#include "app/program/AppVersion.h"
#include "app/program/FrameStatistics.h"
#include "app/program/ReadyReport.h"
#include "app/program/StateReport.h"
#include "app/program/StopSignal.h"
#include "app/records/RunRecorder.h"
#include "app/records/RunReplay.h"
#include "app/records/SaveSnapshot.h"
#include "app/sim/SimSupport.h"
#include "content/GameContent.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/SaveStore.h"
#include "game/GameSounds.h"
#include "levels/LevelCatalogue.h"
#include "levels/LevelWatcher.h"
#include "platform/null/RecordingAudioBackend.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlAudioOpener.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/BuildList.h"
#include "scenes/DemoScene.h"
#include "scenes/GameScenes.h"
#include "ui/LevelProblemsBoard.h"

namespace {

using Clock = std::chrono::steady_clock;

// As near to the program's start as its own code gets: the first frame is timed from here.
const Clock::time_point kProgramStart = Clock::now();

int Fail(const std::string& message) {
    std::fprintf(stderr, "gridfire: %s\n", engine::Log::Printable(message).c_str());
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

    // The next file of the series.
    std::filesystem::path Next() {
        next_ += every_;
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%06lld.png",
                      static_cast<long long>(engine::Time::FrameCount()));
        return folder_ / name;
    }

private:
    double every_;
    std::filesystem::path folder_;
    double next_;
};

// Paces the window at the target frame rate by sleeping, never spinning: each frame is due a
// frame's time after the last one was due (so waking a little late does not slow the rate, and a
// late frame starts the next at once without catching up). When the display refreshes at the
// target rate, its vertical sync does the last stretch and the sleep ends a little early.
class FramePacer {
public:
    explicit FramePacer(platform::SdlWindow& window) : window_(window) {}

    void Pace() {
        const int target =
            engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
        const bool vsync = engine::Time::VSyncCount() > 0 || RefreshRate() == target;
        if (vsync != vsync_) {
            window_.SetVSync(vsync);
            vsync_ = vsync;
        }
        const auto budget = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / target));
        const auto now = Clock::now();
        if (due_ == Clock::time_point{}) due_ = now;
        due_ += budget;
        if (due_ < now) due_ = now;
        const auto wake = vsync ? due_ - std::chrono::milliseconds(2) : due_;
        if (now < wake) std::this_thread::sleep_until(wake);
    }

private:
    int RefreshRate() const {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_.Handle());
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
        return mode.refresh_rate;
    }

    platform::SdlWindow& window_;
    Clock::time_point due_{};
    bool vsync_ = false;
};

// Where the run starts, as a record writes it.
RunRecord::Start StartOf(const AppOptions& options) {
    RunRecord::Start start;
    if (options.level) {
        start.kind = RunRecord::StartKind::Level;
        start.level = *options.level;
    } else if (options.demo) {
        start.kind = RunRecord::StartKind::Demo;
    } else if (options.scene) {
        start.kind = RunRecord::StartKind::Scene;
        start.scene = *options.scene;
    }
    return start;
}

// A replay takes its seed and start from the record; options that would change them are refused
// rather than quietly ignored.
bool CheckReplayOptions(const AppOptions& options, std::string& error) {
    const char* clash = options.seed    ? "--seed"
                        : options.level ? "--level"
                        : options.scene ? "--scene"
                        : options.demo  ? "--demo"
                        : options.watch ? "--watch"
                                        : nullptr;
    if (clash) error = std::string("a replay starts as its record says: drop ") + clash;
    return clash == nullptr;
}

// The record of this run: --record FILE, and in the window always the data folder's last run
// (which a player can attach to a bug report). Null when nothing is recorded.
std::unique_ptr<RunRecorder> OpenRecorder(const AppOptions& options, const engine::Config& config,
                                          std::string& error) {
    std::vector<std::filesystem::path> files;
    if (options.recordFile) files.emplace_back(*options.recordFile);
    const bool keepLastRun = !options.headless && !options.watch;
    if (keepLastRun) files.push_back(RunRecorder::NextLastRun(config.DataDir()));
    if (files.empty()) return nullptr;
    std::unique_ptr<RunRecorder> recorder = RunRecorder::Open(files, error);
    if (!recorder && keepLastRun) {
        // The game does not need its own record to play: only an asked-for one is a must.
        engine::Log::Error("No record of this run: " + error);
        files.pop_back();
        error.clear();
        if (!files.empty()) recorder = RunRecorder::Open(files, error);
    }
    return recorder;
}

int64_t FrameNow() {
    return engine::Engine::HasCurrent() ? engine::Time::FrameCount() : 0;
}

// Puts back the wall clock the run found.
class ClockRestore {
public:
    explicit ClockRestore(engine::WallClock::Source previous) : previous_(std::move(previous)) {}
    ~ClockRestore() { engine::WallClock::SetSource(std::move(previous_)); }
    ClockRestore(const ClockRestore&) = delete;
    ClockRestore& operator=(const ClockRestore&) = delete;

private:
    engine::WallClock::Source previous_;
};

}  // namespace

// Everything a run holds between its frames, in the order it is made (and undone in reverse).
struct AppRunner::Parts {
    AppOptions options;
    std::unique_ptr<RunReplay> replay;
    std::optional<sim::ScratchFolder> scratch;
    engine::Config config;
    std::optional<ScreenshotSeries> series;
    engine::DataFolderLock lock;
    // The window (or the offscreen surface) outlives the engine that draws into it.
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<engine::RenderBackend> backend;
    std::unique_ptr<engine::RenderBackend> shotBackend;
    std::unique_ptr<RunRecorder> recorder;
    std::optional<ClockRestore> clockRestore;
    // Opens the window's sound device off the main thread; waits for it, if need be, when the
    // run ends after the engine.
    platform::SdlAudioOpener audioOpener;
    std::unique_ptr<engine::AudioBackend> audio;
    std::optional<engine::Engine> engine;
    engine::FrameRenderer* renderer = nullptr;
    bool drawsEveryFrame = true;
    std::optional<FrameStatistics> stats;
    std::optional<FramePacer> pacer;
    std::unique_ptr<platform::SdlInput> sdlInput;
    std::optional<int64_t> frameLimit;
    std::optional<ReadyReport> ready;
    Clock::time_point last;
    bool finished = false;
    bool seriesFailed = false;  // a --screenshot-every picture could not be written

    bool Finished() const {
        if (engine->QuitRequested() || StopSignal::Raised()) return true;
        if (frameLimit && engine::Time::FrameCount() >= *frameLimit) return true;
        return options.seconds &&
               engine::FrameClock::Reached(engine::Time::RealTime(), *options.seconds);
    }

    // The backend that holds the frame to save, drawn now.
    engine::RenderBackend& DrawForSaving() {
        if (!shotBackend) {
            if (!drawsEveryFrame) renderer->DrawFrame();
            return *backend;
        }
        engine::FrameRenderer::Install(*engine, *shotBackend, false);
        renderer->DrawFrame();
        engine::FrameRenderer::Install(*engine, *backend, true);
        return *shotBackend;
    }

    // The window's sound device once its opening has ended: the game plays silent until then
    // (or for good without one).
    void TakeAudio() {
        std::unique_ptr<platform::SdlAudioBackend> device;
        std::string audioError;
        if (!audioOpener.Take(device, audioError)) return;
        if (!device) {
            engine::Log::Info("No sound: cannot open an audio device (" + audioError + ")");
            return;
        }
        audio = std::move(device);
        engine::AudioService::Current().Install(audio.get());
    }

    // One frame with the real time it took (a replay's recorded one), written down first.
    void Step(double measured) {
        const int64_t frame = engine->Clock().frameCount + 1;
        const double delta = replay ? replay->Delta(frame) : measured;
        if (recorder) recorder->BeginFrame(frame, delta);
        engine->Frame(delta);
        if (recorder) recorder->Flush();
    }
};

AppRunner::AppRunner(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

AppRunner::~AppRunner() = default;

int AppRunner::Run(const AppOptions& options) {
    int exitCode = 0;
    std::unique_ptr<AppRunner> runner = Start(options, exitCode);
    if (!runner) return exitCode;
    while (runner->Frame()) {
    }
    return runner->Finish();
}

std::unique_ptr<AppRunner> AppRunner::Start(const AppOptions& options, int& exitCode) {
    exitCode = 1;
    auto parts = std::make_unique<Parts>();
    Parts& p = *parts;
    p.options = options;
    GameContent::Install();
    engine::Log::SetTerminalShowsInfo(options.verbose);
    // What --input names, a run record to replay or a plain script, is read and checked before
    // anything starts; a bad one is refused.
    std::unique_ptr<RunReplay>& replay = p.replay;
    std::optional<engine::InputScript> script;
    if (options.inputFile) {
        std::vector<std::string> errors;
        const std::optional<std::string> text =
            engine::InputScript::ReadText(*options.inputFile, errors);
        if (text && RunRecord::Recognise(*text)) {
            replay = RunReplay::Parse(*text, *options.inputFile, errors);
        } else if (text) {
            script = engine::InputScript::Parse(*text, *options.inputFile, errors);
        }
        if (!errors.empty()) {
            for (const std::string& error : errors)
                std::fprintf(stderr, "gridfire: %s\n", engine::Log::Printable(error).c_str());
            return nullptr;
        }
    }
    std::string error;
    auto fail = [&exitCode](const std::string& message) {
        exitCode = Fail(message);
        return nullptr;
    };
    if (replay && !CheckReplayOptions(options, error)) return fail(error);
    if (options.watch && options.recordFile)
        return fail("--watch changes the levels under the run, which no record can replay");

    engine::Config::Overrides overrides =
        replay ? replay->Settings(options.settings) : options.settings;
    // A replay writes the save it started from: into a folder of its own unless one is named,
    // never into the player's.
    if (replay && !options.settings.contains("dataDir")) {
        p.scratch.emplace("gridfire-replay");
        if (p.scratch->Path().empty()) return fail("cannot make a data folder for the replay");
        overrides["dataDir"] = p.scratch->Path().string();
    }
    engine::Config& config = p.config;
    const std::filesystem::path settingsFile = options.settingsFile
                                                   ? std::filesystem::path(*options.settingsFile)
                                                   : engine::Config::DefaultSettingsFile(overrides);
    if (!config.Load(settingsFile, overrides)) return fail(config.Error());

    // A broken level would fail mid-game; refuse the whole catalogue before any scene instead.
    const LevelCatalogue& levels = LevelCatalogue::Shipped(config);
    if (!levels.Ok()) return fail(levels.Report());

    if (options.screenshotEvery) {
        p.series.emplace(*options.screenshotEvery, *options.screenshotDir);
        if (!p.series->Prepare(error)) return fail(error);
    }

    // One copy of the game per data folder, for the whole run, taken before anything is written
    // there. A folder that cannot be locked at all is no reason to stop: its saves fail, and
    // the player is told.
    std::string lockError;
    const engine::DataFolderLock::Outcome locked = p.lock.Acquire(config.DataDir(), lockError);
    if (locked == engine::DataFolderLock::Outcome::InUse ||
        locked == engine::DataFolderLock::Outcome::Refused)
        return fail(lockError);
    if (locked == engine::DataFolderLock::Outcome::Unavailable) engine::Log::Error(lockError);

    if (replay && !SaveSnapshot::Restore(replay->Record(), config.MakeSaveSettings(), error))
        return fail(error);
    // The save's key takes a while to derive: on a thread of its own while the window opens.
    engine::SaveStore::For(config.MakeSaveSettings()).PrepareKey();
    const uint64_t seed = replay         ? replay->Record().seed
                          : options.seed ? *options.seed
                                         : engine::Random::FreshSeed();
    engine::Random::Global().Seed(seed);
    engine::Log::Info("Random seed " + std::to_string(seed));
    const RunRecord::Start start = replay ? replay->Record().start : StartOf(options);
    if (replay) {
        engine::Log::Info("Replaying " + *options.inputFile + ": " +
                          std::to_string(replay->LastFrame()) + " frames");
    }
    // A drawn seed is what repeats the run, so it shows even when information lines do not.
    if (!replay && !options.seed && !engine::Log::TerminalShowsInfo()) {
        std::fprintf(stderr, "gridfire: random seed %llu\n", static_cast<unsigned long long>(seed));
    }

    if (options.headless) {
        p.backend = platform::OffscreenRenderBackend::Create(
            {config.WindowWidth(), config.WindowHeight()}, config.FontPath(), error);
    } else {
        p.window = platform::SdlWindow::Open(config, error);
        if (!p.window) {
            return fail("cannot open a window (" + error +
                        "); run with --headless without a display");
        }
        // Without a display SDL falls back to an invisible video driver: nobody would see the
        // window, so say so, unless that driver was asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string driverName = driver ? driver : "";
        if ((driverName == "offscreen" || driverName == "dummy") &&
            std::getenv("SDL_VIDEODRIVER") == nullptr) {
            return fail("cannot open a window (no display); run with --headless without a display");
        }
        p.backend = platform::SdlRenderBackend::Create(*p.window, config.FontPath(), error);
    }
    if (!p.backend) return fail(error);
    // Screenshots are drawn the way headless runs draw them, at the settings' size, so that any
    // two runs' pictures compare byte for byte whatever the window and its GPU do.
    if (p.window && (options.screenshot || p.series)) {
        p.shotBackend = platform::OffscreenRenderBackend::Create(
            {config.WindowWidth(), config.WindowHeight()}, config.FontPath(), error);
        if (!p.shotBackend) return fail(error);
    }

    // Once the window is open: a run that cannot start leaves the last run's record as it was.
    p.recorder = OpenRecorder(options, config, error);
    std::unique_ptr<RunRecorder>& recorder = p.recorder;
    if (!recorder && !error.empty()) return fail(error);
    if (recorder) {
        RunRecord header;
        header.version = AppVersion::Number();
        header.seed = seed;
        for (const auto& [key, value] : config.Texts()) {
            if (RunRecord::IsRecordedSetting(key)) header.settings.emplace_back(key, value);
        }
        header.start = start;
        SaveSnapshot::Take(config.MakeSaveSettings(), header);
        recorder->Begin(header);
        for (const std::filesystem::path& file : recorder->Files())
            engine::Log::Info("Recording the run to " + file.string());
    }

    // The wall clock the game reads: the record's readings in a replay, each reading written
    // down when recording.
    if (replay || recorder) {
        engine::WallClock::Source previous = engine::WallClock::SetSource(nullptr);
        engine::WallClock::Source source =
            previous ? previous : engine::WallClock::Source(&engine::WallClock::SystemNow);
        if (replay)
            source = [&replay] {
                return replay->ClockNow(FrameNow());
            };
        if (recorder) {
            source = [inner = std::move(source), &recorder] {
                const engine::DateTime now = inner();
                recorder->Clock(FrameNow(), now);
                return now;
            };
        }
        p.clockRestore.emplace(std::move(previous));
        engine::WallClock::SetSource(std::move(source));
    }

    // Headless runs record what they would play. A window opens its sound device once its
    // first frame is up (see Frame), so that finding the device never holds up the start.
    if (options.headless) p.audio = std::make_unique<platform::RecordingAudioBackend>();

    engine::Analytics::Main().Initialize(engine::JsonLinesSink::InDataDir(config.DataDir()));
    engine::Engine& engine = p.engine.emplace(config);
    if (p.audio) engine::AudioService::Current().Install(p.audio.get());
    // The player's sound settings and the mute key, from the first frame on.
    GameSounds::Current();
    // Software drawing is slow: a headless run draws only the frames it saves, unless asked
    // to draw them all (to measure the drawing).
    p.drawsEveryFrame = !options.headless || options.drawAll;
    engine::FrameRenderer::Install(engine, *p.backend, p.drawsEveryFrame);
    p.renderer = &engine::FrameRenderer::Of(engine);
    if (options.stats) p.stats.emplace();
    if (p.window) {
        p.pacer.emplace(*p.window);
        // A window keeps showing a frame that has not changed: it is not drawn again.
        p.renderer->SetSkipUnchanged(true);
    }
    engine::Input& input = engine::Input::Current();
    if (replay) {
        input.Play(replay->TakeInput());
    } else if (script) {
        input.Play(std::move(*script));
    }
    if (recorder) {
        input.SetTap([&recorder](const engine::Input::Pending& event) {
            recorder->Input(FrameNow(), event);
        });
        // On disk as soon as the frame's input is in: a run that crashes later in the frame
        // leaves the input that led to it.
        engine.AddHook(engine::FramePhase::Input, [&recorder] { recorder->Flush(); });
    }
    if (p.window) p.sdlInput = std::make_unique<platform::SdlInput>(input, p.window->Handle());

    scenes::RegisterBuildList(engine.Scenes());
    scenes::RegisterDemoScene(engine.Scenes());
    bool loaded = false;
    scenes::SetStartLevelOverride(start.kind == RunRecord::StartKind::Level
                                      ? std::optional<int>(start.level - 1)
                                      : std::nullopt);
    switch (start.kind) {
        case RunRecord::StartKind::Level:
            loaded = engine.Scenes().LoadScene(1);
            break;
        case RunRecord::StartKind::Demo:
            loaded = engine.Scenes().LoadScene(scenes::kDemoSceneName);
            break;
        case RunRecord::StartKind::Scene:
            loaded = engine.Scenes().LoadScene(start.scene);
            break;
        case RunRecord::StartKind::Launch:
            loaded = engine.Scenes().LoadScene(0);
            break;
    }
    if (!loaded) return nullptr;
    if (options.watch)
        LevelProblemsBoard::Attach(*LevelWatcher::Install(LevelCatalogue::FolderFor(config)));

    std::optional<int64_t>& frameLimit = p.frameLimit;
    frameLimit = options.frames;
    if (replay && replay->Record().endFrame) {
        // As long as the recorded run, or shorter when asked.
        frameLimit = std::min(frameLimit.value_or(replay->LastFrame()), replay->LastFrame());
    } else if (replay) {
        // A run that never finished (a crash): up to the last frame it names, or as far as
        // asked, on its last frame time.
        if (!frameLimit) frameLimit = replay->LastFrame();
        engine::Log::Info(
            "The record has no end line: the run did not finish; replaying to "
            "frame " +
            std::to_string(*frameLimit));
    } else if (options.headless && !options.frames && !options.seconds) {
        frameLimit = kDefaultHeadlessFrames;
    }
    // After the window is open: SDL puts its own handlers in place when it starts.
    StopSignal::Install();
    if (options.readyFile) p.ready.emplace(*options.readyFile);
    p.last = Clock::now();
    exitCode = 0;
    return std::unique_ptr<AppRunner>(new AppRunner(std::move(parts)));
}

bool AppRunner::Frame() {
    Parts& p = *parts_;
    if (p.finished || p.Finished()) {
        p.finished = true;
        return false;
    }
    const auto frameStart = Clock::now();
    if (p.window) {
        if (engine::Time::FrameCount() >= 1) p.audioOpener.Start();
        p.TakeAudio();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT) p.renderer->Invalidate();
            if (p.window->HandleEvent(event)) continue;
            // A replay plays the record's input alone; closing the window still ends it.
            if (p.replay && event.type != SDL_QUIT) continue;
            p.sdlInput->Handle(event);
        }
        p.window->FollowRealSize();
        const double delta = std::chrono::duration<double>(frameStart - p.last).count();
        p.last = frameStart;
        p.Step(p.options.fixedStep ? engine::Engine::kHeadlessFrame : delta);
    } else {
        p.Step(engine::Engine::kHeadlessFrame);
    }
    // A script waiting for the file times out and says so; the run itself goes on.
    std::string error;
    if (p.ready && !p.ready->AfterFrame(*p.engine, p.window ? p.window->NativeId() : 0, error))
        engine::Log::Error(error);
    const auto workEnd = Clock::now();
    if (p.stats && engine::Time::FrameCount() == 1)
        p.stats->SetFirstFrame(std::chrono::duration<double>(workEnd - kProgramStart).count());
    if (p.pacer) p.pacer->Pace();
    if (p.stats) {
        const double work = std::chrono::duration<double>(workEnd - frameStart).count();
        const double draw = p.renderer->LastDrawnFrame() == engine::Time::FrameCount()
                                ? p.renderer->LastDrawSeconds()
                                : 0.0;
        const auto frameEnd = p.window ? Clock::now() : workEnd;
        p.stats->Add(work - draw, draw,
                     std::chrono::duration<double>(frameEnd - frameStart).count());
    }
    if (p.series && p.series->Due() && !p.DrawForSaving().SavePng(p.series->Next()))
        p.seriesFailed = true;
    return true;
}

int AppRunner::Finish() {
    Parts& p = *parts_;
    engine::Engine& engine = *p.engine;
    const AppOptions& options = p.options;
    if (StopSignal::Raised())
        engine::Log::Info("Stopped by a signal: quitting as a closed window does");
    int status = 0;
    if (options.screenshot) {
        engine::RenderBackend& shotFrom = p.DrawForSaving();
        // As with --screenshot-every, a folder that does not exist yet is made.
        const std::filesystem::path shot(*options.screenshot);
        std::error_code ec;
        if (shot.has_parent_path()) std::filesystem::create_directories(shot.parent_path(), ec);
        if (!shotFrom.SavePng(shot)) {
            status = Fail("cannot write the screenshot " + *options.screenshot);
        }
    }
    if (p.seriesFailed) status = Fail("cannot write every screenshot in " + *options.screenshotDir);
    // Every component hears about the quit while the save store can still write.
    engine.Quit();
    if (p.recorder) {
        p.recorder->End(engine.Clock().frameCount);
        engine::Input::Current().SetTap(nullptr);
    }
    std::string error;
    if (options.stateJson && !StateReport::Write(engine, *options.stateJson, error)) {
        status = Fail(error);
    }
    // A window showed the player a lost save; a headless run has only its exit status to tell.
    const std::string& lost = engine::SaveStore::For(p.config.MakeSaveSettings()).Failure();
    if (options.headless && !lost.empty()) status = Fail("progress was not saved: " + lost);
    engine::FrameRenderer::Uninstall(engine);
    if (p.stats) std::printf("%s\n", p.stats->Report().dump().c_str());
    return status;
}

void AppRunner::SetSelfPaced(bool selfPaced) {
    if (!selfPaced) {
        parts_->pacer.reset();
    } else if (parts_->window && !parts_->pacer) {
        parts_->pacer.emplace(*parts_->window);
    }
}

void AppRunner::PauseAsOnFocusLoss() {
    engine::Input::Current().FocusLost();
}

void AppRunner::ReturnFocus() {
    engine::Input::Current().FocusGained();
}

std::string AppRunner::StateJson() const {
    return StateReport::Collect(*parts_->engine).dump();
}

engine::Engine& AppRunner::Engine() {
    return *parts_->engine;
}
