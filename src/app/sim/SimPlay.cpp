/*
 * Plays one level unattended and reports the outcome as JSON. Parse turns the arguments into
 * options; Run loads the game to its menu, sets the upgrades, starts the level and steps it one
 * frame at a time until it is won, lost, out of time or stopped. It then goes back to the menu and
 * fills in the report. When a value is read matters: blocks and time are taken as play ends, coins
 * after the return to the menu, and errors after the engine has quit.
 */
#include "app/sim/SimPlay.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/bots/GreedyBot.h"
#include "app/program/FrameStatistics.h"
#include "app/program/StopSignal.h"
#include "app/sim/SimOptionReader.h"
#include "app/sim/SimSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRenderer.h"
#include "game/Game_Manager.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "play/PlayController.h"
#include "progress/DataController.h"
#include "progress/ProgressLimits.h"
#include "scenes/GameScenes.h"
#include "ui/ResultPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

namespace {

// "D,R,I": three upgrade levels of 0 or more.
std::optional<std::array<int, 3>> ParseUpgradeLevels(const std::string& text) {
    std::array<int, 3> levels{};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The last part runs to the end of the text, so in "1,2,3,4" it is "3,4" and ParseNumber
        // has to judge it whole.
        const std::size_t comma = i < 2 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return std::nullopt;
        if (!sim::ParseNumber(text.substr(start, comma - start), levels[i]) || levels[i] < 0 ||
            levels[i] > ProgressLimits::kMaxUpgradeLevel)
            return std::nullopt;
        start = comma + 1;
    }
    return levels;
}

// The start level reaches the game scene through a process-wide override: always cleared.
struct StartLevel {
    // The destructor clears the override on each way out of Run, early returns included, so a
    // later run in the same process does not inherit the level.
    explicit StartLevel(int index) { scenes::SetStartLevelOverride(index); }
    ~StartLevel() { scenes::SetStartLevelOverride(std::nullopt); }
};

}  // namespace

bool SimPlayOptions::Parse(const std::vector<std::string>& args, SimPlayOptions& out,
                           std::string& error) {
    sim::OptionReader read(args, error);
    while (read.Next()) {
        // Refers to the element in args, not to the reader's position, so it still names the
        // option after a read has moved on to the value.
        const std::string& arg = read.Name();
        if (arg == "--continue-on-loss") {
            out.continueOnLoss = true;
        } else if (arg == "--json") {
            out.json = true;
        } else if (arg == "--stats") {
            out.stats = true;
        } else if (arg == "--draw-all") {
            out.drawAll = true;
        } else if (arg == "--level") {
            if (!read.Whole(1, out.level, "a level number")) return false;
        } else if (arg == "--seed") {
            if (!read.Seed(out.seed)) return false;
        } else if (arg == "--bot") {
            if (!read.Text(out.bot)) return false;
            if (out.bot != "greedy" && out.bot != "idle") {
                error = "--bot is greedy or idle, found \"" + out.bot + "\"";
                return false;
            }
        } else if (arg == "--upgrades") {
            std::string upgrades;
            if (!read.Text(upgrades)) return false;
            // Kept as text after the check. Run parses the three numbers again and relies on this
            // check having passed.
            if (upgrades != "none" && upgrades != "expected" && !ParseUpgradeLevels(upgrades)) {
                error = "--upgrades is none, expected or D,R,I (each 0 to " +
                        std::to_string(ProgressLimits::kMaxUpgradeLevel) + "), found \"" +
                        upgrades + "\"";
                return false;
            }
            out.upgrades = upgrades;
        } else if (arg == "--max-seconds") {
            if (!read.Seconds(out.maxSeconds)) return false;
        } else if (arg == "--data-dir") {
            if (!read.Path(out.dataDir)) return false;
        } else if (arg == "--screenshot-every") {
            if (!read.Series(out.screenshotEvery, out.screenshotDir)) return false;
        } else {
            return read.Refuse("play");
        }
    }
    return true;
}

// Empty only when the setup fails or the menu is not reached; a lost, stuck or stopped level still
// gives a report.
std::optional<nlohmann::json> SimPlay::Run(const SimPlayOptions& options, std::string& error,
                                           nlohmann::json* stats) {
    const auto wallStart = std::chrono::steady_clock::now();
    sim::RunSetup setup;
    if (!setup.Prepare(options.dataDir, "gridfire-sim", options.screenshotEvery,
                       options.screenshotDir, error, options.drawAll))
        return std::nullopt;

    // Seeded before the engine exists, so loading draws from the seeded sequence too. The seed
    // that was used goes into the report, so that the run can be repeated.
    const uint64_t seed = sim::SeedRandom(options.seed);
    sim::ErrorCounter log;
    // Levels count from 1 on the command line and from 0 in the game: level 1 is index 0.
    const int index = options.level - 1;
    // Must be set before the game is loaded below, and is declared before the engine so that it
    // outlasts it.
    StartLevel startLevel(index);

    engine::Engine engine(setup.Settings());
    setup.InstallScreenshots(engine);
    Game_Manager* manager = sim::LoadGameToMenu(engine);
    if (manager == nullptr) {
        error = "the game scene did not reach Idle";
        return std::nullopt;
    }

    DataController* data = DataController::Instance();
    // Without the option, the upgrade levels of the loaded save stay as they are.
    if (options.upgrades) {
        if (*options.upgrades == "none") {
            data->Damage = data->Rate = data->Income = 0;
        } else if (*options.upgrades == "expected") {
            // The balance models the expected player with equal damage and rate upgrades.
            const int k = LevelBalance::ExpectedUpgradeSteps(index);
            data->Damage = data->Rate = k;
            data->Income = 0;
        } else {
            const std::array<int, 3> levels = *ParseUpgradeLevels(*options.upgrades);
            data->Damage = levels[0];
            data->Rate = levels[1];
            data->Income = levels[2];
        }
    }

    if (options.onReady) options.onReady(engine);
    GreedyBot bot;
    // Taken after loading, so the time limit and the reported seconds cover the level alone.
    const double startTime = engine::Time::GameTime();
    setup.RestartScreenshots();
    int continues = 0;
    int score = 0;
    std::string result;
    manager->StartGame(Data::GameStartType::NewGame);
    FrameStatistics frameStats;
    const engine::FrameRenderer& renderer = engine::FrameRenderer::Of(engine);
    for (;;) {
        // The bot acts before the clock starts, so its own thinking is not counted as frame work.
        if (options.bot == "greedy") bot.Step();
        const auto frameStart = std::chrono::steady_clock::now();
        engine.StepFrames(1);
        const double work =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        // The renderer keeps the time of the last frame it drew. If this frame was not drawn, that
        // time belongs to an earlier one and must not be subtracted. A 10 ms frame with 4 ms of
        // drawing is recorded as 6, 4 and 10.
        const double draw = renderer.LastDrawnFrame() == engine::Time::FrameCount()
                                ? renderer.LastDrawSeconds()
                                : 0.0;
        frameStats.Add(work - draw, draw, work);
        // Copied only during play, so the report holds the last score seen in play, whatever
        // happens to it afterwards.
        if (Game_Manager::IsPlaying) score = data->Score;
        setup.ScreenshotIfDue(engine);
        // The outcome is looked at before the time limit, so a level won on the frame that passes
        // the limit is a win.
        const Data::ResultType outcome = LevelController::Instance()->Result();
        if (outcome == Data::ResultType::Win) {
            result = "Win";
            break;
        }
        if (outcome == Data::ResultType::Lose) {
            // As the lose panel allows: once per attempt, for one heart.
            if (options.continueOnLoss && !Game_Manager::isGameContinued &&
                data->CheckPay(Data::ResourcesType::Hearts, 1)) {
                ++continues;
                // The start time is not reset, so the limit covers the attempt and its
                // continuation together.
                manager->StartGame(Data::GameStartType::Continue);
                continue;
            }
            result = "Lose";
            break;
        }
        if (engine::Time::GameTime() - startTime > options.maxSeconds) {
            result = "Stuck";
            break;
        }
        if (StopSignal::Raised()) {
            result = "Stopped";
            break;
        }
    }
    // The time and the counts below are taken before the steps back to the menu, which would add
    // to them.
    const double gameSeconds = engine::Time::GameTime() - startTime;
    const int destroyed = PlayController::Instance()->destroyedBlocks;
    const int64_t frames = engine::Time::FrameCount();
    const std::string levelName =
        LevelController::CurrentLevel() != nullptr ? LevelController::CurrentLevel()->name : "";

    // Back to the menu as a player would: OK on the result card once it shows, which credits
    // what the level earned; a stuck run has no card and goes back directly.
    ResultPanel* panel = nullptr;
    if (UIRef* ref = UIManager::Instance()->uIRef.Get()) {
        if (result == "Win") panel = ref->winPanel.Get();
        if (result == "Lose") panel = ref->losePanel.Get();
    }
    // Dereferences panel without a check; the test for null ahead of StepUntil keeps it from
    // running when there is no card.
    const auto shown = [&] {
        return panel->Holder && panel->Holder->gameObject()->ActiveSelf();
    };
    // A stopped run takes no further steps and goes straight to the report.
    if (result != "Stopped") {
        if (panel != nullptr && engine.StepUntil(shown, 600)) {
            engine.StepSeconds(options.resultSeconds);
            panel->OK();
        } else {
            manager->ReturnToMain();
        }
        // The wait has a limit and its result is not used here; backInIdle in the report tells
        // whether the menu was reached.
        engine.StepUntil([&] { return manager->CurrentGameState() == Data::GameState::Idle; }, 600);
        engine.StepFrames(1);
        engine.StepSeconds(options.menuSeconds);
    }
    nlohmann::json report = {
        {"level", options.level},
        {"index", index},
        {"levelName", levelName},
        {"seed", seed},
        {"result", result},
        {"score", score},
        {"destroyed", destroyed},
        {"coins", data->Coins},
        {"gems", data->Gems},
        {"hearts", data->Hearts},
        {"continues", continues},
        {"swipes", bot.Swipes()},
        {"frames", frames},
        {"gameSeconds", gameSeconds},
        {"backInIdle", manager->CurrentGameState() == Data::GameState::Idle},
    };
    if (stats != nullptr) *stats = frameStats.Report();
    engine.Quit();
    // Read after Quit so that errors logged while shutting down are counted; a lost save is
    // likewise asked for only now.
    report["errors"] = log.Errors();
    if (const std::string lost = setup.LostSave(); !lost.empty()) report["saveFailure"] = lost;
    report["wallMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    return report;
}
