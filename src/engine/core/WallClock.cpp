#include "engine/core/WallClock.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ClockState {
    WallClock::Source source;
    std::optional<DateTime> fixed;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// glibc's tzset() with TZ unset reads the zone anew and copies its name on every call (a
// malloc in every frame that asks the time), so it is called only when the zone may have
// changed: another TZ, or another /etc/localtime.
void TakeTimeZoneChange() {
    static char lastZone[256] = {};
    static bool zoneSet = false;
    static bool known = false;
    static struct stat lastFile {};
    const char* zone = std::getenv("TZ");
    bool changed = !known || (zone != nullptr) != zoneSet;
    if (zone != nullptr) {
        changed = changed || std::strncmp(zone, lastZone, sizeof lastZone) != 0;
        if (changed) std::snprintf(lastZone, sizeof lastZone, "%s", zone);
    } else {
        struct stat file {};
        const bool found = ::stat("/etc/localtime", &file) == 0;
        changed = changed || (found && (file.st_mtim.tv_sec != lastFile.st_mtim.tv_sec ||
                                        file.st_mtim.tv_nsec != lastFile.st_mtim.tv_nsec ||
                                        file.st_ino != lastFile.st_ino));
        if (found) lastFile = file;
    }
    zoneSet = zone != nullptr;
    known = true;
    if (changed) tzset();
}

}  // namespace

DateTime WallClock::SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto wholeSeconds = floor<seconds>(now);
    const auto micros = duration_cast<microseconds>(now - wholeSeconds).count();
    const std::time_t time = system_clock::to_time_t(wholeSeconds);

    // Picks up a change of the time zone.
    TakeTimeZoneChange();
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr && gmtime_r(&time, &local) == nullptr) {
        return DateTime::Min();
    }
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, second, static_cast<int>(micros))
        .value_or(DateTime::Min());
}

DateTime WallClock::Now() {
    auto& state = State();
    if (state.fixed) return *state.fixed;
    if (state.source) return state.source();
    return SystemNow();
}

WallClock::Source WallClock::SetSource(Source source) {
    auto& state = State();
    Source previous = std::exchange(state.source, std::move(source));
    if (state.fixed) {
        // The time is captured by value, as the reset below clears the original. Put back later,
        // it acts as a source, so Advance then refuses it.
        previous = [time = *state.fixed] {
            return time;
        };
        state.fixed.reset();
    }
    return previous;
}

void WallClock::SetFixed(DateTime time) {
    auto& state = State();
    state.source = nullptr;
    state.fixed = time;
}

void WallClock::Advance(double seconds) {
    auto& state = State();
    if (!state.fixed) {
        Log::Error("WallClock: Advance needs a fixed time");
        return;
    }
    state.fixed = state.fixed->AddSeconds(seconds);
}

void WallClock::UseSystemClock() {
    auto& state = State();
    state.source = nullptr;
    state.fixed.reset();
}

bool WallClock::IsReplaced() {
    const auto& state = State();
    return state.fixed.has_value() || static_cast<bool>(state.source);
}

}  // namespace engine
