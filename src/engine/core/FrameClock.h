#pragma once
// The frame's clocks: sampled once at the start of a frame, fixed for the rest of it.

#include <cstdint>

namespace engine {

class FrameClock {
public:
    // A stall never jumps the game forward by more than this.
    static constexpr double kMaxDelta = 0.1;
    // Six frames of 1/60 s add up to 0.0999... in double; waits compare within this.
    static constexpr double kTolerance = 1e-6;

    void Advance(double realDelta);

    // True once `now` has reached `deadline`, within the tolerance.
    static bool Reached(double now, double deadline) { return now >= deadline - kTolerance; }

    int64_t frameCount = 0;
    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // The game's own scale (a hit-stop, a slow-down) and the pause, which always wins over it.
    float timeScale = 1;
    bool paused = false;
    float EffectiveScale() const { return paused ? 0.0f : timeScale; }
    int targetFrameRate = -1;
    int vSyncCount = 1;
};

}  // namespace engine
