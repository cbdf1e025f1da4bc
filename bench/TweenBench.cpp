// The tween manager's cost in play: one update of many running tweens, and a steady frame in
// which tweens are made, completed and their slots reused. Both count heap allocations per
// iteration (expected: 0 once warmed up) and give the time as a percentage of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Time per iteration as a percentage of a 60 Hz frame.
double BudgetPercent(std::chrono::steady_clock::duration spent, benchmark::IterationCount n) {
    const double seconds = std::chrono::duration<double>(spent).count() / static_cast<double>(n);
    return 100.0 * seconds / kFrameBudgetSeconds;
}

}  // namespace

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Transform;
using engine::Tweens;

std::vector<Transform*> MakeObjects(int count) {
    std::vector<Transform*> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i) objects.push_back(GameObject::Create("block")->transform());
    return objects;
}

// Blocks crossing the field: endless back-and-forth moves, one per object.
void BM_UpdateRunningMoves(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (Transform* t : MakeObjects(count)) {
        Tweens::Move(t, {3, -7, 0}, 2).SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine.StepFrames(2);
    engine::TweenManager& manager = engine.Tweens();
    const std::size_t before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) manager.Update();
    const auto spent = std::chrono::steady_clock::now() - start;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_update"] =
        static_cast<double>(bench::Allocations() - before) / iterations;
    state.counters["frame_budget_pct"] = BudgetPercent(spent, state.iterations());
}
BENCHMARK(BM_UpdateRunningMoves)->Arg(100)->Arg(1000);

// Icons and blocks come and go: every frame four tweens are made (a move with a completion, a
// scale, an int count-up and a zero-duration jump) and as many complete, so slots are reused.
void BM_SteadyFrameWithTurnover(benchmark::State& state) {
    Engine engine;
    std::vector<Transform*> objects = MakeObjects(64);
    int completions = 0;
    int counter = 0;
    Transform* owner = objects.front();
    std::size_t next = 0;
    auto frame = [&] {
        Transform* t = objects[next++ % objects.size()];
        Tweens::Move(t, {1, 1, 0}, 0.5f).OnComplete([&completions] { ++completions; });
        Tweens::Scale(t, 0.9f, 0.25f).SetEase(engine::Ease::OutCubic);
        Tweens::To(
            owner, [&counter] { return counter; }, [&counter](int v) { counter = v; }, counter + 25,
            0.5f);
        Tweens::LocalMoveY(t, 400, 0);
        engine.StepFrames(1);
    };
    for (int i = 0; i < 120; ++i) frame();  // warm up: slots and lists reach their sizes
    const std::size_t before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const auto spent = std::chrono::steady_clock::now() - start;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / iterations;
    state.counters["live_tweens"] = engine.Tweens().ActiveCount();
    state.counters["slots"] = engine.Tweens().SlotCount();
    state.counters["frame_budget_pct"] = BudgetPercent(spent, state.iterations());
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_SteadyFrameWithTurnover);

}  // namespace

BENCHMARK_MAIN();
