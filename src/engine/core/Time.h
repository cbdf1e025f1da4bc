#pragma once
// Game time and real time of the running engine, as game code reads them. Game time is scaled
// by the global time scale (0 pauses the game, physics included); real time never is.

#include <cstdint>

namespace engine {

class Time {
public:
    static double GameTime();
    static double RealTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int VSyncCount();
    static void SetVSyncCount(int intervals);
};

}  // namespace engine
