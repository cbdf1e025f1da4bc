#include "play/effects/TimeEffects.h"

#include <algorithm>

#include "engine/core/FrameClock.h"
#include "engine/core/Time.h"
#include "game/GameAccess.h"

void TimeEffects::HitStop(double seconds) {
    // Reduced motion: the game's pace never jolts.
    if (GameAccess::ReducedMotion()) return;
    hitStopUntil_ = std::max(hitStopUntil_, engine::Time::RealTime() + seconds);
    Update();
}

void TimeEffects::SlowDown(float scale, double seconds) {
    if (GameAccess::ReducedMotion()) return;
    slowScale_ = std::clamp(scale, 0.0f, 1.0f);
    slowUntil_ = std::max(slowUntil_, engine::Time::RealTime() + seconds);
    Update();
}

void TimeEffects::Clear() {
    hitStopUntil_ = slowUntil_ = -1;
    slowScale_ = 1;
    Update();
}

float TimeEffects::Scale() const {
    const double now = engine::Time::RealTime();
    float scale = 1;
    if (!engine::FrameClock::Reached(now, slowUntil_)) scale = std::min(scale, slowScale_);
    if (!engine::FrameClock::Reached(now, hitStopUntil_)) scale = 0;
    return scale;
}

// Every frame, paused or not: the scale this asks for is the game's own, under the pause.
void TimeEffects::Update() {
    const float scale = Scale();
    if (scale == applied_) return;
    applied_ = scale;
    engine::Time::SetTimeScale(scale);
}

void TimeEffects::OnDisable() {
    Clear();
}
