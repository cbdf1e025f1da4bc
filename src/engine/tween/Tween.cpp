/*
 * Implements the tween handle as a thin front for TweenManager, which does the actual work. Each
 * call looks up the current engine's manager afresh and passes the handle itself, so copies of a
 * handle name the same tween. Without an engine, setters and playback calls do nothing and queries
 * return false or 0.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A handle may outlive its engine (a field read during teardown): then it does nothing.
TweenManager* Manager() {
    return Engine::HasCurrent() ? &Engine::Current().Tweens() : nullptr;
}

}  // namespace

bool Tween::IsActive() const {
    TweenManager* manager = Manager();
    // The null test comes first, so the manager is not called when there is none.
    return manager != nullptr && manager->IsActive(*this);
}

bool Tween::IsPlaying() const {
    TweenManager* manager = Manager();
    return manager != nullptr && manager->IsPlaying(*this);
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenManager* manager = Manager()) manager->SetEase(*this, ease);
    // Returns the unchanged handle by value, with or without a manager, so setters can be chained.
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenManager* manager = Manager()) manager->SetDelay(*this, seconds);
    return *this;
}

Tween Tween::SetLoops(int runs, LoopType type) const {
    if (TweenManager* manager = Manager()) manager->SetLoops(*this, runs, type);
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (TweenManager* manager = Manager()) manager->SetRelative(*this, relative);
    return *this;
}

Tween Tween::SetRealTime(bool realTime) const {
    if (TweenManager* manager = Manager()) manager->SetRealTime(*this, realTime);
    return *this;
}

Tween Tween::SetTimeScale(float scale) const {
    if (TweenManager* manager = Manager()) manager->SetTimeScale(*this, scale);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> completion) const {
    // The function is taken by value and moved on; with no manager it is destroyed without being
    // called.
    if (TweenManager* manager = Manager()) manager->SetCompletion(*this, std::move(completion));
    return *this;
}

float Tween::TimeScale() const {
    TweenManager* manager = Manager();
    // 0 is also what a missing engine gives, so IsActive is the call that tells the two apart.
    return manager != nullptr ? manager->TimeScale(*this) : 0.0f;
}

float Tween::Elapsed(bool includeLoops) const {
    TweenManager* manager = Manager();
    // The loop choice is passed through; the manager does the counting.
    return manager != nullptr ? manager->Elapsed(*this, includeLoops) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->Duration(*this, includeLoops) : 0.0f;
}

void Tween::Pause() const {
    if (TweenManager* manager = Manager()) manager->Pause(*this);
}

void Tween::Play() const {
    if (TweenManager* manager = Manager()) manager->Play(*this);
}

void Tween::Kill() const {
    if (TweenManager* manager = Manager()) manager->Kill(*this);
}

}  // namespace engine
