// The cost of one headless frame of a busy field: 1,000 objects with one per-frame component
// each and 200 running tweens, as a share of the 16.7 ms frame budget, and what it allocates.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Does what a typical per-frame component does: reads its place and moves a little.
class Drifter : public engine::Component {
public:
    void Update() override {
        engine::Transform* t = transform();
        engine::Vector3 p = t->LocalPosition();
        p.x += 0.001f;
        if (p.x > 5) p.x = -5;
        t->SetLocalPosition(p);
    }
};

}  // namespace

namespace {

void BM_BusyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    for (int i = 0; i < objects; ++i) {
        engine::GameObject::Create("drifter")->AddComponent<Drifter>();
    }
    for (int i = 0; i < tweens; ++i) {
        engine::GameObject* target = engine::GameObject::Create("tweened");
        // Endless yoyo moves, so all of them run for the whole benchmark.
        engine::Tweens::MoveY(target->transform(), 5.0f, 1.0f + 0.01f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine.StepFrames(2);
    const uint64_t allocationsBefore = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Frame(engine::Engine::kHeadlessFrame);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["budget_pct"] = 100.0 * seconds / frames / kFrameBudgetSeconds;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / frames;
}

}  // namespace

BENCHMARK(BM_BusyFrame)->Args({1000, 200})->Args({0, 0})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
