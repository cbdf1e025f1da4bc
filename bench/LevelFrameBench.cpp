// Every frame of whole played levels, as a player meets them: the game starts on the level, the
// menu shows, START, the camera's glide, the greedy bot plays (seed 7, expected upgrades) through
// the waves and the bonus stage, the result card, OK back to the menu and START again. Every
// frame is drawn offscreen on SDL's software renderer. For each frame: the update's and the
// drawing's work (this thread's CPU time, so other processes on a shared core do not count) and
// every malloc, calloc and realloc made meanwhile, SDL's own included. Reported per level: the
// worst frame and the phase it fell in, the median and the 99th percentile, and the mallocs of
// each phase. Run it pinned to one core:
//
//   taskset -c 3 build/release/LevelFrameBench [--frames-json FILE]
//
// --frames-json writes every frame of every level as JSON: phase, update and draw ms (CPU),
// update and draw mallocs, bakes, texts laid out, the frame's wall ms, what it made new, and
// what was drawn: copies from the shape cache, painted vertices and text draws.
//
// A steady frame is one after start-up that makes nothing new: no texture made (for a shape's
// look, its scaled twin or a composed text) and none shown for the first time, no text rendered
// from the font or laid out at a new size, no pooled object made because its pool had none
// idle. (A look baked again into a texture the pool kept is steady.) Every steady frame is counted,
// however few there are: `steadyFrames` says how many of a phase's frames they are, `steadyMallocs`
// what they allocated in all (the goal is 0), beside the mallocs of all its frames.

#include <benchmark/benchmark.h>

#include "MallocCounter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bots/GreedyBot.h"
#include "app/sim/SimSupport.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/FrameRenderer.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "game/Game_Manager.h"
#include "levels/LevelBalance.h"
#include "levels/LevelController.h"
#include "platform/sdl/OffscreenRenderBackend.h"
#include "play/RewardObj.h"
#include "progress/DataController.h"
#include "scenes/BuildList.h"
#include "scenes/GameScenes.h"
#include "ui/MainPanel.h"
#include "ui/ResultPanel.h"
#include "ui/UIManager.h"
#include "ui/UIRef.h"

namespace {

constexpr uint64_t kSeed = 7;
// Frames the menu stays up before START, and the card before OK, as a player looks at them.
constexpr int kMenuFrames = 120;
constexpr int kCardFrames = 120;
// Frames of play after the second START.
constexpr int kReplayFrames = 120;
// The camera glides to the field in the first half second after START.
constexpr int kGlideFrames = 30;
// The goal for a frame's whole work, and for its 99th percentile against the median.
constexpr double kFrameGoalMs = 8;

enum class Phase { Start, Menu, Glide, Play, Bonus, Card, Count };
constexpr std::array<const char*, static_cast<size_t>(Phase::Count)> kPhaseNames = {
    "start", "menu", "glide", "play", "bonus", "card"};

struct FrameRecord {
    Phase phase;
    float updateMs;
    float drawMs;
    uint32_t updateMallocs;
    uint32_t drawMallocs;
    uint16_t bakes;  // looks painted into the shape cache
    uint16_t texts;  // strings rendered from the font or laid out at a new size
    // The frame's wall time: what it waited for other threads too (a key derived ahead, say),
    // and whatever else ran on its core.
    float wallMs;
    // Textures, texts and pooled objects the whole frame made anew (0: a steady frame).
    uint16_t fresh;
    // What was drawn: copies from the shape cache, painted vertices, text draws.
    uint16_t sprites;
    uint32_t vertices;
    uint16_t textCalls;
    float Work() const { return updateMs + drawMs; }
    bool Steady() const { return phase != Phase::Start && fresh == 0; }
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Where the game is, read after the frame; `sinceStart` counts the frames since START.
Phase PhaseNow(bool started, int sinceStart) {
    if (!started) return Phase::Start;
    auto* manager = Game_Manager::Instance();
    switch (manager->CurrentGameState()) {
        case Data::GameState::Game:
            if (sinceStart < kGlideFrames) return Phase::Glide;
            return engine::Engine::Current().Scenes().FindFirstObjectOfType<RewardObj>()
                       ? Phase::Bonus
                       : Phase::Play;
        case Data::GameState::Result:
            return Phase::Card;
        default:
            return Phase::Menu;
    }
}

// Plays one level from launch; the frames in order, or empty with `error` set.
class LevelRun {
public:
    std::vector<FrameRecord> Run(int level, std::string& error) {
        engine::SaveStore::ForgetAll();
        sim::RunSetup setup;
        if (!setup.Prepare(std::nullopt, "gridfire-bench", std::nullopt, std::nullopt, error))
            return {};
        const engine::Config& config = setup.Settings();
        auto backend = platform::OffscreenRenderBackend::Create(
            {config.WindowWidth(), config.WindowHeight()}, config.FontPath(), error);
        if (!backend) return {};
        engine::Random::Global().Seed(kSeed);
        scenes::SetStartLevelOverride(level - 1);
        engine::Engine engine(config);
        engine::FrameRenderer::Install(engine, *backend, false);
        engine::FrameRenderer& renderer = engine::FrameRenderer::Of(engine);
        engine.AddHook(engine::FramePhase::Input, [this] {
            if (action_) action_();
            action_ = nullptr;
        });
        engine.AddHook(engine::FramePhase::Draw, [&] {
            const int64_t baked = renderer.Cache().GetStats().baked;
            const auto text = backend->TextCache().GetStats();
            const double start = ThreadCpuMs();
            const uint64_t mallocs = bench::Mallocs();
            renderer.DrawFrame();
            drawMs_ = ThreadCpuMs() - start;
            drawMallocs_ = bench::Mallocs() - mallocs;
            const auto textAfter = backend->TextCache().GetStats();
            bakes_ = renderer.Cache().GetStats().baked - baked;
            texts_ = (textAfter.created - text.created) + (textAfter.composed - text.composed);
            drawn_ = renderer.Stats();
        });
        fresh_ = [&backend] {
            const auto text = backend->TextCache().GetStats();
            return backend->TexturesMade() + backend->FirstShown() + text.created + text.composed +
                   engine::ObjectPool::Current().MadeOnDemand();
        };
        frames_.clear();
        frames_.reserve(60 * 1200);

        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
        Game_Manager* manager = nullptr;
        const bool idle = StepUntil(engine, false, 600, [&] {
            manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>();
            return manager != nullptr && manager->CurrentGameState() == Data::GameState::Idle;
        });
        scenes::SetStartLevelOverride(std::nullopt);
        if (!idle) {
            error = "the game scene did not reach its menu";
            return {};
        }
        DataController* data = DataController::Instance();
        data->Damage = data->Rate = LevelBalance::ExpectedUpgradeSteps(level - 1);
        data->Income = 0;

        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < kMenuFrames; ++i) Step(engine, true);
            action_ = [this] {
                sinceStart_ = 0;
                if (auto* panel =
                        engine::Engine::Current().Scenes().FindFirstObjectOfType<MainPanel>())
                    panel->ClickStartGame();
            };
            if (pass == 1) {
                for (int i = 0; i < kReplayFrames || !Game_Manager::IsPlaying; ++i) {
                    if (i > 60 * 60) break;
                    bot_.Step();
                    Step(engine, true);
                }
                break;
            }
            const bool ended = StepUntil(engine, true, 60 * 900, [&] {
                bot_.Step();
                return LevelController::Instance()->Result() != Data::ResultType::None;
            });
            if (!ended) {
                error = "level " + std::to_string(level) + " never ended";
                return {};
            }
            // A lost level ends on its own card, and OK leads back to the menu the same way.
            UIRef* ref = UIManager::Instance()->uIRef.Get();
            ResultPanel* panel = LevelController::Instance()->Result() == Data::ResultType::Win
                                     ? static_cast<ResultPanel*>(ref->winPanel.Get())
                                     : static_cast<ResultPanel*>(ref->losePanel.Get());
            result_ = LevelController::Instance()->Result();
            const bool shown = StepUntil(engine, true, 600, [&] {
                return panel->Holder && panel->Holder->gameObject()->ActiveSelf();
            });
            if (!shown) {
                error = "the result card never showed";
                return {};
            }
            for (int i = 0; i < kCardFrames; ++i) Step(engine, true);
            action_ = [panel] {
                panel->OK();
            };
            if (!StepUntil(engine, true, 600,
                           [&] { return manager->CurrentGameState() == Data::GameState::Idle; })) {
                error = "OK did not return to the menu";
                return {};
            }
        }
        engine.Quit();
        engine::FrameRenderer::Uninstall(engine);
        engine::SaveStore::ForgetAll();
        return frames_;
    }

    // How the level ended.
    Data::ResultType Result() const { return result_; }

private:
    void Step(engine::Engine& engine, bool started) {
        drawMs_ = 0;
        drawMallocs_ = 0;
        bakes_ = texts_ = 0;
        const int64_t freshBefore = fresh_();
        drawn_ = {};
        const uint64_t mallocs = bench::Mallocs();
        const double start = ThreadCpuMs();
        const auto wallStart = std::chrono::steady_clock::now();
        engine.Frame(engine::Engine::kHeadlessFrame);
        const double work = ThreadCpuMs() - start;
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
                .count();
        const uint64_t made = bench::Mallocs() - mallocs;
        const int64_t fresh = fresh_() - freshBefore;
        frames_.push_back({PhaseNow(started, sinceStart_++), static_cast<float>(work - drawMs_),
                           static_cast<float>(drawMs_), static_cast<uint32_t>(made - drawMallocs_),
                           static_cast<uint32_t>(drawMallocs_), static_cast<uint16_t>(bakes_),
                           static_cast<uint16_t>(texts_), static_cast<float>(wall),
                           static_cast<uint16_t>(std::min<int64_t>(fresh, 0xFFFF)),
                           static_cast<uint16_t>(drawn_.sprites),
                           static_cast<uint32_t>(drawn_.vertices),
                           static_cast<uint16_t>(drawn_.textCalls)});
    }

    template <class Condition>
    bool StepUntil(engine::Engine& engine, bool started, int limit, Condition done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step(engine, started);
        }
        return done();
    }

    GreedyBot bot_;
    Data::ResultType result_ = Data::ResultType::None;
    std::function<void()> action_;
    std::function<int64_t()> fresh_;
    std::vector<FrameRecord> frames_;
    int sinceStart_ = 1 << 30;
    double drawMs_ = 0;
    uint64_t drawMallocs_ = 0;
    int64_t bakes_ = 0;
    int64_t texts_ = 0;
    engine::FrameStats drawn_;
};

double Percentile(std::vector<float> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[rank];
}

nlohmann::json g_framesJson = nlohmann::json::object();
std::string g_framesJsonPath;

void BM_Level(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    engine::LogCapture quiet;
    std::vector<FrameRecord> frames;
    bool won = false;
    for (auto _ : state) {
        std::string error;
        LevelRun run;
        frames = run.Run(level, error);
        won = run.Result() == Data::ResultType::Win;
        if (frames.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    std::vector<float> work;
    const FrameRecord* worst = &frames.front();
    for (const FrameRecord& frame : frames) {
        work.push_back(frame.Work());
        if (frame.Work() > worst->Work()) worst = &frame;
    }
    const double median = Percentile(work, 0.5);
    const double p99 = Percentile(work, 0.99);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["medianMs"] = median;
    state.counters["p99Ms"] = p99;
    state.counters["p99OverMedian"] = median > 0 ? p99 / median : 0;
    state.counters["worstMs"] = worst->Work();
    state.counters["over8ms"] = static_cast<double>(
        std::count_if(work.begin(), work.end(), [](float ms) { return ms > kFrameGoalMs; }));
    state.counters["won"] = won;
    state.SetLabel(std::string("worst in ") + kPhaseNames[static_cast<size_t>(worst->phase)]);

    nlohmann::json phases = nlohmann::json::object();
    uint64_t steadyFrames = 0;
    uint64_t steadyMallocs = 0;
    for (size_t p = 0; p < kPhaseNames.size(); ++p) {
        std::vector<float> phaseWork;
        uint64_t mallocs = 0;
        uint64_t phaseSteady = 0;
        uint64_t phaseSteadyMallocs = 0;
        int allocatingFrames = 0;
        int mostBakes = 0;
        float maxWall = 0;
        for (const FrameRecord& frame : frames) {
            if (static_cast<size_t>(frame.phase) != p) continue;
            phaseWork.push_back(frame.Work());
            maxWall = std::max(maxWall, frame.wallMs);
            const uint32_t made = frame.updateMallocs + frame.drawMallocs;
            mallocs += made;
            allocatingFrames += made > 0;
            if (frame.Steady()) {
                ++phaseSteady;
                phaseSteadyMallocs += made;
            }
            mostBakes = std::max<int>(mostBakes, frame.bakes);
        }
        if (phaseWork.empty()) continue;
        steadyFrames += phaseSteady;
        steadyMallocs += phaseSteadyMallocs;
        const double n = static_cast<double>(phaseWork.size());
        const std::string name = kPhaseNames[p];
        // Start-up loads the scenes; every other phase is real frames.
        if (static_cast<Phase>(p) == Phase::Start) {
            state.counters["startMaxMs"] = *std::max_element(phaseWork.begin(), phaseWork.end());
            state.counters["startMaxWallMs"] = maxWall;
        } else {
            state.counters[name + "MaxMs"] = *std::max_element(phaseWork.begin(), phaseWork.end());
            state.counters[name + "Mallocs"] = static_cast<double>(mallocs) / n;
        }
        phases[name] = {{"frames", phaseWork.size()},
                        {"medianMs", Percentile(phaseWork, 0.5)},
                        {"p99Ms", Percentile(phaseWork, 0.99)},
                        {"maxMs", *std::max_element(phaseWork.begin(), phaseWork.end())},
                        {"mallocsPerFrame", static_cast<double>(mallocs) / n},
                        {"framesThatAllocate", allocatingFrames},
                        {"mostBakesInAFrame", mostBakes},
                        {"steadyFrames", phaseSteady},
                        {"steadyMallocs", phaseSteadyMallocs},
                        {"maxWallMs", maxWall}};
    }
    state.counters["steadyFrames"] = static_cast<double>(steadyFrames);
    state.counters["steadyMallocs"] = static_cast<double>(steadyMallocs);
    if (!g_framesJsonPath.empty()) {
        nlohmann::json list = nlohmann::json::array();
        for (const FrameRecord& frame : frames) {
            list.push_back({kPhaseNames[static_cast<size_t>(frame.phase)], frame.updateMs,
                            frame.drawMs, frame.updateMallocs, frame.drawMallocs, frame.bakes,
                            frame.texts, frame.wallMs, frame.fresh, frame.sprites, frame.vertices,
                            frame.textCalls});
        }
        g_framesJson[std::to_string(level)] = {{"phases", phases}, {"frames", list}};
    }
}

}  // namespace

BENCHMARK(BM_Level)->ArgName("level")->Arg(1)->Arg(35)->Arg(77)->Arg(100)->Iterations(1)->Unit(
    benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--frames-json" && i + 1 < argc) {
            g_framesJsonPath = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    // The game's content goes to the engine first, as in the game's own programs.
    GameContent::Install();
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_framesJsonPath.empty()) {
        std::ofstream out(g_framesJsonPath);
        out << g_framesJson.dump() << "\n";
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", g_framesJsonPath.c_str());
            return 1;
        }
    }
    return 0;
}
