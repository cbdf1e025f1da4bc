#pragma once
// One running game: its clocks, scenes, objects, routines, delayed calls, tweens, event bus and
// object pools, and the frame that steps them all in a fixed order. One engine is current at a
// time; game code reaches the services through it.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/FrameClock.h"

namespace engine {

class Config;
class DelayedCalls;
class EventBus;
class Lifecycle;
class ObjectPool;
class RoutineRunner;
class SceneManager;
class TweenManager;

// The frame's stages that other engine layers plug into, in frame order.
enum class FramePhase { Input, Physics, Draw };

class Engine {
public:
    // A headless frame: game and real time both advance by exactly this.
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    // The settings the game reads while it runs (culture, save password, folders); tests that
    // need none get the built-in defaults.
    Engine();
    explicit Engine(const Config& settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // True while a game runs: the single-instance components register only then.
    static bool IsPlaying() { return HasCurrent(); }

    const Config& Settings() const { return *settings_; }
    FrameClock& Clock() { return clock_; }
    Lifecycle& Objects() { return *lifecycle_; }
    SceneManager& Scenes() { return *scenes_; }
    RoutineRunner& Routines() { return *routines_; }
    DelayedCalls& Delayed() { return *delayed_; }
    TweenManager& Tweens() { return *tweens_; }
    EventBus& Events() { return *events_; }
    ObjectPool& Pools() { return *pools_; }

    // Per-engine state of the other engine layers (the physics world, the renderers, input),
    // made on first use, with the engine (`T(Engine&)`) or without, and destroyed after the
    // scenes, in reverse order of making.
    template <class T>
    T& Service() {
        const void* key = ServiceKey<T>();
        for (auto& entry : services_) {
            if (entry.key == key) return static_cast<ServiceHolder<T>&>(*entry.holder).value;
        }
        auto holder = std::make_unique<ServiceHolder<T>>(*this);
        T& value = holder->value;
        services_.push_back({key, std::move(holder)});
        return value;
    }

    using Hook = std::function<void()>;
    int AddHook(FramePhase phase, Hook hook);
    void RemoveHook(int id);

    // One whole frame. The real delta is clamped; game time advances by it times the scale. What
    // the frame saves is written once, at its end.
    void Frame(double realDelta);
    void StepFrames(int frames);
    // Enough headless frames to cover that many seconds of real time.
    void StepSeconds(double seconds);
    // Steps until the condition holds after a frame; false if it never did within the limit.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);
    bool InFrame() const { return inFrame_; }

    // Every component that has been created hears about the quit, while everything still works;
    // what they save is written before it returns.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceHolder final : ServiceBase {
        explicit ServiceHolder(Engine& engine) : value(Make(engine)) {}
        static T Make(Engine& engine) {
            if constexpr (std::is_constructible_v<T, Engine&>) {
                return T(engine);
            } else {
                return T();
            }
        }
        T value;
    };
    struct ServiceEntry {
        const void* key;
        std::unique_ptr<ServiceBase> holder;
    };
    template <class T>
    static const void* ServiceKey() {
        static const char key = 0;
        return &key;
    }

    struct HookEntry {
        int id;
        FramePhase phase;
        // Shared, so that running it can hold on to it without copying its captures.
        std::shared_ptr<const Hook> hook;
    };
    void RunHooks(FramePhase phase);
    // Writes the saves held back since the batch opened; a lost one goes out on the event bus.
    void TellLostSaves();

    FrameClock clock_;
    std::unique_ptr<Config> settings_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<DelayedCalls> delayed_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<EventBus> events_;
    std::unique_ptr<ObjectPool> pools_;
    std::vector<HookEntry> hooks_;
    std::vector<ServiceEntry> services_;
    int nextHookId_ = 1;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
