#pragma once
// Game time and real time of the running engine, as game code reads them. Game time is scaled
// by the global time scale (0 stops the game, physics included); real time never is. The scale
// has one owner per concern: effects set the game's own scale (a hit-stop, a slow-down), the
// pause stops it whatever that scale is, and resuming brings back the scale an effect still
// holds.

#include <cstdint>

namespace engine {

class Time {
public:
    static double GameTime();
    static double RealTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // The scale in force: 0 while paused, else the game's own.
    static float TimeScale();
    // The game's own scale; while paused it waits until the pause ends.
    static void SetTimeScale(float scale);
    static bool IsPaused();
    static void SetPaused(bool paused);
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int VSyncCount();
    static void SetVSyncCount(int intervals);
};

}  // namespace engine
