#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/analytics/Analytics.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/events/EventBus.h"
#include "engine/pool/ObjectPool.h"
#include "engine/storage/Config.h"
#include "engine/storage/SaveStore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : Engine(Config()) {}

Engine::Engine(const Config& settings)
    : settings_(std::make_unique<Config>(settings)),
      routines_(std::make_unique<RoutineRunner>(clock_)),
      delayed_(std::make_unique<DelayedCalls>(clock_)),
      lifecycle_(std::make_unique<Lifecycle>(*routines_, *delayed_)),
      scenes_(std::make_unique<SceneManager>(*lifecycle_)),
      tweens_(std::make_unique<TweenManager>(clock_)),
      events_(std::make_unique<EventBus>()),
      pools_(std::make_unique<ObjectPool>()),
      previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, while every service they may call on their way out still works.
    pools_->ClearAll();
    scenes_->UnloadAll();
    while (!services_.empty()) services_.pop_back();
    hooks_.clear();
    // Object and service teardown can still start routines, delayed calls or tweens, so these are
    // emptied only afterwards.
    routines_->StopAll();
    delayed_->CancelAll();
    tweens_->KillAll();
    events_->Clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (g_current == nullptr) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

int Engine::AddHook(FramePhase phase, Hook hook) {
    hooks_.push_back({nextHookId_, phase, std::make_shared<const Hook>(std::move(hook))});
    return nextHookId_++;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const HookEntry& entry) { return entry.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // By index and holding the hook: a hook may add or remove hooks (itself too) while it
    // runs. Holding it shares it rather than copying its captures, which would allocate.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase) continue;
        const std::shared_ptr<const Hook> hook = hooks_[i].hook;
        (*hook)();
    }
}

void Engine::Frame(double realDelta) {
    // A frame's saves reach the disk once, together, when it ends.
    SaveStore::OpenBatch();
    inFrame_ = true;
    scenes_->SetInFrame(true);
    clock_.Advance(realDelta);
    // The analytics facade delivers its initialisation call-back from the main loop.
    Analytics::Main().Update();
    RunHooks(FramePhase::Input);
    scenes_->ProcessAsyncLoads();
    lifecycle_->RunStarts();
    lifecycle_->RunUpdates();
    routines_->ResumeReady();
    RunHooks(FramePhase::Physics);
    tweens_->Update();
    lifecycle_->RunLateUpdates();
    delayed_->RunDue();
    routines_->ResumeEndOfFrame();
    RunHooks(FramePhase::Draw);
    lifecycle_->FlushDestroyed();
    scenes_->ProcessDeferredLoads();
    // A second pass, because the scene loads just processed can ask for more objects to be
    // destroyed.
    lifecycle_->FlushDestroyed();
    scenes_->SetInFrame(false);
    inFrame_ = false;
    TellLostSaves();
}

void Engine::TellLostSaves() {
    for (const SaveStore::LostSave& lost : SaveStore::CloseBatch()) events_->Publish(lost);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame(kHeadlessFrame);
}

void Engine::StepSeconds(double seconds) {
    // Rounds up to whole frames, less a tiny allowance for floating-point error: a quotient a hair
    // above 6 stays 6 frames instead of becoming 7, while 6.5 becomes 7.
    const int frames =
        static_cast<int>(std::ceil(seconds / kHeadlessFrame - FrameClock::kTolerance));
    StepFrames(frames);
}

bool Engine::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !quitRequested_; ++i) {
        Frame(kHeadlessFrame);
        // Tested before the quit flag is looked at again, so a condition met in the very frame
        // that asks to quit still counts.
        if (condition()) return true;
    }
    return false;
}

void Engine::Quit() {
    quitRequested_ = true;
    if (quitDelivered_) return;
    // Set before the calls go out, so that a component asking to quit from inside its own quit
    // call does not start a second round.
    quitDelivered_ = true;
    // A copy: a quit call may load or unload scenes.
    const std::vector<Scene*> scenes = scenes_->LoadedScenes();
    SaveStore::OpenBatch();
    lifecycle_->Quit(scenes);
    TellLostSaves();
}

}  // namespace engine
