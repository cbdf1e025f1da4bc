/*
 * Moves the clocks once per frame: a real delta of 0.5 s is clamped to 0.1 s, and at scale 0.5
 * game time gains 0.05 s. While paused, real time and the frame count still advance.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

void FrameClock::Advance(double realDelta) {
    const double real = std::clamp(realDelta, 0.0, kMaxDelta);
    const double game = real * static_cast<double>(std::max(EffectiveScale(), 0.0f));
    ++frameCount;
    realTime += real;
    gameTime += game;
    unscaledDeltaTime = static_cast<float>(real);
    deltaTime = static_cast<float>(game);
}

}  // namespace engine
