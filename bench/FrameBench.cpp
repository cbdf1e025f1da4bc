// The cost of one headless frame of a busy field: 1,000 objects with one per-frame component
// each and 200 running tweens, as a share of the 16.7 ms frame budget.

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Does what a typical per-frame component does: reads time, moves its object a little.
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
        engine::Tweens::MoveY(target->transform(), 5.0f, 1.0f + 0.01f * i)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine.StepFrames(2);
    for (auto _ : state) {
        engine.Frame(engine::Engine::kHeadlessFrame);
    }
    // Seconds per frame over the budget: 0.01 is 1 % of the frame.
    state.counters["budget_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BusyFrame)->Args({1000, 200})->Args({0, 0})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
