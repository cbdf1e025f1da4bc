/*
 * Forwards calls on a sequence handle to the current engine's TweenManager. Appending goes there
 * directly; settings, queries and playback go through a Tween made from the same slot and id, so
 * the rules for a missing engine in Tween apply here too.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager* Manager() {
    return Engine::HasCurrent() ? &Engine::Current().Tweens() : nullptr;
}

}  // namespace

bool Sequence::IsActive() const {
    return AsTween().IsActive();
}

bool Sequence::IsPlaying() const {
    return AsTween().IsPlaying();
}

Sequence Sequence::Append(Tween tween) const {
    // Without an engine nothing is appended, yet the chain can continue.
    if (TweenManager* manager = Manager()) manager->Append(*this, tween);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenManager* manager = Manager()) manager->AppendInterval(*this, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> call) const {
    // With no manager the call is dropped without being run.
    if (TweenManager* manager = Manager()) manager->AppendCallback(*this, std::move(call));
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    // The Tween this returns is ignored; returning the Sequence lets a chain go on to Append.
    AsTween().SetDelay(seconds);
    return *this;
}

Sequence Sequence::SetRealTime(bool realTime) const {
    AsTween().SetRealTime(realTime);
    return *this;
}

Sequence Sequence::SetTimeScale(float scale) const {
    AsTween().SetTimeScale(scale);
    return *this;
}

Sequence Sequence::OnComplete(std::function<void()> completion) const {
    AsTween().OnComplete(std::move(completion));
    return *this;
}

float Sequence::TimeScale() const {
    return AsTween().TimeScale();
}

float Sequence::Elapsed() const {
    return AsTween().Elapsed();
}

float Sequence::Duration() const {
    return AsTween().Duration();
}

void Sequence::Pause() const {
    AsTween().Pause();
}

void Sequence::Play() const {
    AsTween().Play();
}

void Sequence::Kill() const {
    AsTween().Kill();
}

}  // namespace engine
