// The frame that completes a level against every other frame of the same level, played by the
// greedy bot in the real game with its real save file on this disk: completing a level saves
// seven values and OK on the result card six more. With the saves of a frame written once at its
// end, those frames should cost no more than the others by more than one file write. The
// "EachSaveWritten" runs write every save at once, as the game did before, for the ratio.
// Set GRIDFIRE_BENCH_DIR to measure on another disk (the default is the temp folder).
//
//   build/release/WinFrameBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "BenchFolder.h"
#include "GameBenchMain.h"
#include "app/bots/GreedyBot.h"
#include "app/sim/SimSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "game/Game_Manager.h"
#include "levels/LevelController.h"
#include "progress/DataController.h"
#include "scenes/GameScenes.h"
#include "ui/ResultPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

namespace {

using Clock = std::chrono::steady_clock;

struct LevelFrames {
    std::vector<double> others;  // ms of every frame but the two below
    double win = 0;              // the frame whose update completes the level
    double ok = 0;               // the frame in which OK on the win card is pressed
    bool won = false;
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One launch of the game scene on a fresh folder, level 1 played to its win and back to the menu.
LevelFrames PlayLevelOne(bool eachSaveWritten) {
    LevelFrames frames;
    BenchFolder folder;
    engine::Config config;
    if (!config.Load(engine::Config::DefaultSettingsFile(),
                     {{"dataDir", folder.Path().string()}, {"saveIterations", "1000"}})) {
        return frames;
    }
    engine::SaveStore::ForgetAll();
    engine::Random::Global().Seed(1);
    Game_Manager::IsPlaying = false;
    engine::Engine engine(config);
    if (eachSaveWritten) {
        // The batch the frame opened is closed again for the frame's work: every save writes.
        engine.AddHook(engine::FramePhase::Input, [] { engine::SaveStore::CloseBatch(); });
        engine.AddHook(engine::FramePhase::Draw, [] { engine::SaveStore::OpenBatch(); });
    }
    Game_Manager* manager = sim::LoadGameToMenu(engine);
    if (manager == nullptr) return frames;
    // Opens the save (the key is derived once, at start-up in the game too).
    DataController::Instance()->SaveResources(Data::ResourcesType::Coins);

    GreedyBot bot;
    manager->StartGame(Data::GameStartType::NewGame);
    for (int frame = 0; frame < 60 * 600; ++frame) {
        bot.Step();
        const auto start = Clock::now();
        engine.StepFrames(1);
        const double ms = Ms(Clock::now() - start);
        const Data::ResultType result = LevelController::Instance()->Result();
        if (result == Data::ResultType::Win) {
            frames.win = ms;
            frames.won = true;
            break;
        }
        if (result == Data::ResultType::Lose) return frames;
        frames.others.push_back(ms);
    }
    ResultPanel* panel = UIManager::Instance()->uIRef->winPanel.Get();
    for (int frame = 0; frame < 600; ++frame) {
        if (panel->Holder && panel->Holder->gameObject()->ActiveSelf()) break;
        const auto start = Clock::now();
        engine.StepFrames(1);
        frames.others.push_back(Ms(Clock::now() - start));
    }
    engine.AddHook(engine::FramePhase::Input, [&] {
        if (panel != nullptr) panel->OK();
        panel = nullptr;
    });
    const auto start = Clock::now();
    engine.StepFrames(1);
    frames.ok = Ms(Clock::now() - start);
    engine.Quit();
    engine::SaveStore::ForgetAll();
    return frames;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_WinningFrame(benchmark::State& state) {
    const bool eachSaveWritten = state.range(0) != 0;
    engine::LogCapture quiet;
    LevelFrames frames;
    for (auto _ : state) {
        frames = PlayLevelOne(eachSaveWritten);
        if (!frames.won) {
            state.SkipWithError("the bot did not win level 1");
            return;
        }
    }
    const double median = Percentile(frames.others, 0.5);
    const double p99 = Percentile(frames.others, 0.99);
    const double slowest = *std::max_element(frames.others.begin(), frames.others.end());
    state.counters["winFrameMs"] = frames.win;
    state.counters["okFrameMs"] = frames.ok;
    state.counters["otherMedianMs"] = median;
    state.counters["otherP99Ms"] = p99;
    state.counters["otherMaxMs"] = slowest;
    // The goal: the completing frame costs at most 2 ms more than the other frames.
    state.counters["winOverMedianMs"] = frames.win - median;
    state.counters["okOverMedianMs"] = frames.ok - median;
}
BENCHMARK(BM_WinningFrame)
    ->ArgName("EachSaveWritten")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return GameBenchMain(argc, argv);
}
