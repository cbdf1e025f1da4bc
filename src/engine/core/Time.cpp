/*
 * Forwards each call to the frame clock of the engine that is current at that moment, so the class
 * holds no state of its own. Setters write straight into that clock, and what they store is read
 * back from it.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
FrameClock& Clock() {
    return Engine::Current().Clock();
}
}  // namespace

double Time::GameTime() {
    return Clock().gameTime;
}
double Time::RealTime() {
    return Clock().realTime;
}
float Time::DeltaTime() {
    return Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::TimeScale() {
    return Clock().EffectiveScale();
}
// The new scale takes effect from the next frame; this frame's deltas stay as sampled.
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0: -0.5 stops game time instead of reversing it.
    Clock().timeScale = std::max(scale, 0.0f);
}
bool Time::IsPaused() {
    return Clock().paused;
}
void Time::SetPaused(bool paused) {
    Clock().paused = paused;
}
int64_t Time::FrameCount() {
    return Clock().frameCount;
}
int Time::TargetFrameRate() {
    return Clock().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    Clock().targetFrameRate = framesPerSecond;
}
int Time::VSyncCount() {
    return Clock().vSyncCount;
}
void Time::SetVSyncCount(int intervals) {
    // Negative counts are stored as 0.
    Clock().vSyncCount = std::max(intervals, 0);
}

}  // namespace engine
