/*
 * Plays a first launch frame by frame without a window and turns what it saw into a JSON report.
 * Parse fills the options; Run prepares the data folder, seeds the random numbers, builds the
 * engine and loads scene 0. Its loop lets the bot act only while the tutorial scene is active, and
 * ends at the game scene's Idle, at the limit of game seconds or on a stop signal. Only the first
 * of these gives a report; the others set the error. Setup, log counter, analytics and engine are
 * locals whose order of declaration matters, since they are destroyed in reverse.
 */
#include "app/sim/SimTutorial.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/bots/TutorialBot.h"
#include "app/program/StopSignal.h"
#include "app/sim/SimOptionReader.h"
#include "app/sim/SimSupport.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/SaveStore.h"
#include "game/Data.h"
#include "game/Game_Manager.h"
#include "scenes/BuildList.h"
#include "tutorial/Tutorial_Guider.h"

namespace {

// The facade lives for the process: each run starts it afresh and leaves no sink into a folder
// that may be removed.
struct AnalyticsRun {
    explicit AnalyticsRun(const std::filesystem::path& dataDir) {
        engine::Analytics::Main().Reset();
        engine::Analytics::Main().Initialize(engine::JsonLinesSink::InDataDir(dataDir));
    }
    ~AnalyticsRun() { engine::Analytics::Main().Reset(); }
};

// An empty name stands for no active scene, so callers can compare and print the result without a
// null check.
std::string ActiveSceneName(engine::Engine& engine) {
    const engine::Scene* scene = engine.Scenes().ActiveScene();
    return scene != nullptr ? scene->Name() : "";
}

// The game scene's own manager (the tutorial has one too, which never leaves None).
const Game_Manager* GameSceneManager(engine::Engine& engine) {
    // Null until such a manager is loaded and active; the loop in Run takes that as "not there
    // yet" and goes on stepping.
    for (engine::Scene* scene : engine.Scenes().LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            auto* manager = object->GetComponent<Game_Manager>();
            if (manager != nullptr && !manager->Tutorial) return manager;
        }
    }
    return nullptr;
}

}  // namespace

// Stops at the first bad argument; options read before it stay set in `out`, so a caller should
// drop `out` on false.
bool SimTutorialOptions::Parse(const std::vector<std::string>& args, SimTutorialOptions& out,
                               std::string& error) {
    sim::OptionReader read(args, error);
    while (read.Next()) {
        const std::string& arg = read.Name();
        if (arg == "--json") {
            out.json = true;
        } else if (arg == "--data-dir") {
            if (!read.Path(out.dataDir)) return false;
        } else if (arg == "--seed") {
            if (!read.Seed(out.seed)) return false;
        } else if (arg == "--max-seconds") {
            if (!read.Seconds(out.maxSeconds)) return false;
        } else if (arg == "--screenshot-every") {
            // One option fills both the interval and the folder.
            if (!read.Series(out.screenshotEvery, out.screenshotDir)) return false;
        } else {
            return read.Refuse("tutorial");
        }
    }
    return true;
}

std::optional<nlohmann::json> SimTutorial::Run(const SimTutorialOptions& options,
                                               std::string& error) {
    const auto wallStart = std::chrono::steady_clock::now();
    sim::RunSetup setup;
    if (!setup.Prepare(options.dataDir, "gridfire-tutorial", options.screenshotEvery,
                       options.screenshotDir, error))
        return std::nullopt;
    const std::filesystem::path& dataDir = setup.DataDir();

    const uint64_t seed = sim::SeedRandom(options.seed);
    sim::ErrorCounter log;
    engine::Log::Info("Random seed " + std::to_string(seed));
    // Declared after `setup` and before `engine`: on every return the engine goes first, then the
    // sink is dropped, and only then the setup that holds the data folder.
    AnalyticsRun analytics(dataDir);

    engine::Engine engine(setup.Settings());
    // Checked before any scene loads, because from then on the game may write a save itself and
    // the test would no longer tell an old file from a new one.
    if (engine::SaveStore::For(Data::SaveSettings()).Exists()) {
        error = dataDir.string() + " already holds a save file: that is not a first launch";
        return std::nullopt;
    }
    setup.InstallScreenshots(engine);
    scenes::RegisterBuildList(engine.Scenes());
    engine.Scenes().LoadScene(0);

    // Starts with one entry so that back() below is valid. Only changes are added, so a scene that
    // is left and entered again is listed twice.
    std::vector<std::string> passed{ActiveSceneName(engine)};
    TutorialBot bot;
    // Below zero means "not happened yet" for both times.
    double tutorialStart = -1;
    double tutorialEnd = -1;
    int drillSteps = 0;
    int lastStep = -1;
    bool idle = false;
    while (engine::Time::GameTime() < options.maxSeconds) {
        // The bot acts before the frame is stepped, so that frame can already answer its input.
        if (ActiveSceneName(engine) == Data::tutorial_scene_name) bot.Step();
        engine.StepFrames(1);
        const std::string active = ActiveSceneName(engine);
        if (active != passed.back()) {
            passed.push_back(active);
            if (active == Data::tutorial_scene_name) tutorialStart = engine::Time::GameTime();
            // The first other scene after the tutorial ends the measurement: entered at 4.0 s and
            // left at 64.5 s gives 60.5 tutorialSeconds.
            if (tutorialStart >= 0 && tutorialEnd < 0 && active != Data::tutorial_scene_name)
                tutorialEnd = engine::Time::GameTime();
        }
        if (auto* guider = engine.Scenes().FindFirstObjectOfType<Tutorial_Guider>()) {
            // Counts changes to a step of 0 or more, not frames: the readings -1, 0, 0, 1, -1, 2
            // make three drill steps.
            if (guider->DrillStep() != lastStep) {
                lastStep = guider->DrillStep();
                if (lastStep >= 0) ++drillSteps;
            }
        }
        setup.ScreenshotIfDue(engine);
        const Game_Manager* manager = GameSceneManager(engine);
        if (manager != nullptr && manager->CurrentGameState() == Data::GameState::Idle) {
            idle = true;
            break;
        }
        if (StopSignal::Raised()) break;
    }
    // Reaching Idle wins over a signal raised in the same frame, because the loop leaves before it
    // looks at the signal.
    if (!idle && StopSignal::Raised()) {
        // Quit as a closed window does: the save made so far is kept.
        engine::Input::Current().RequestQuit();
        engine.StepFrames(1);
        engine.Quit();
        error = "stopped by a signal";
        return std::nullopt;
    }
    // Only the time limit is left as a cause here. The cast cuts the fraction off: a limit of 90.5
    // is reported as 90 s.
    if (!idle) {
        error = "the first launch did not reach the game scene's Idle within " +
                std::to_string(static_cast<int>(options.maxSeconds)) + " s (it stopped in " +
                ActiveSceneName(engine) + ")";
        return std::nullopt;
    }

    // Read before the quit, so that its extra frame is not counted as play.
    const double gameSeconds = engine::Time::GameTime();
    const int64_t frames = engine::Time::FrameCount();
    // As the window does when it is closed: the quit comes through the input service, and
    // everything hears it while the save store can still write.
    engine::Input::Current().RequestQuit();
    engine.StepFrames(1);
    engine.Quit();
    std::vector<std::string> loaded;
    // Scenes, game state and the save file are looked at after Quit, so the report shows what the
    // quit left behind.
    for (engine::Scene* scene : engine.Scenes().LoadedScenes()) loaded.push_back(scene->Name());
    const Game_Manager* manager = GameSceneManager(engine);
    nlohmann::json report = {
        {"scenes", passed},
        {"loadedScenes", loaded},
        {"activeScene", ActiveSceneName(engine)},
        {"gameState", manager != nullptr ? Data::ToString(manager->CurrentGameState()) : ""},
        {"saveFileExists", engine::SaveStore::For(Data::SaveSettings()).Exists()},
        {"seed", seed},
        {"drillSteps", drillSteps},
        {"clicks", bot.Clicks()},
        {"swipes", bot.Swipes()},
        {"tutorialSeconds", tutorialEnd >= 0 ? tutorialEnd - tutorialStart : 0},
        {"frames", frames},
        {"gameSeconds", gameSeconds},
    };
    // Named only when the caller chose the folder; the run's own one is removed afterwards.
    if (options.dataDir) report["dataDir"] = options.dataDir->string();
    // Taken after the quit, so that errors logged during it count too.
    report["errors"] = log.Errors();
    if (const std::string lost = setup.LostSave(); !lost.empty()) report["saveFailure"] = lost;
    report["wallMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    return report;
}
