#pragma once
// The device's local date and time now, for timers that follow the real clock (gifts that open
// every 12 hours). Tests replace the source; nothing here assumes the time only moves forward.

#include <functional>

#include "engine/core/DateTime.h"

namespace engine {

// Main loop only, like the rest of the engine.
class WallClock {
public:
    using Source = std::function<DateTime()>;

    // The current source's time: the system's local time unless replaced.
    static DateTime Now();
    // The system clock in the local time zone, whatever source is set.
    static DateTime SystemNow();

    // Replaces where Now() reads from; an empty source restores the system clock. Returns the
    // previous replacement, a fixed time as a source that returns it, or empty for the system
    // clock, so a test can put back what it found.
    static Source SetSource(Source source);
    // Now() returns `time` until it is advanced, replaced or restored.
    static void SetFixed(DateTime time);
    // Moves a fixed time on, or back for a negative amount. Logs an error and changes nothing
    // unless a fixed time is set.
    static void Advance(double seconds);
    static void UseSystemClock();
    static bool IsReplaced();
};

}  // namespace engine
