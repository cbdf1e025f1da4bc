/*
 * Holds sums and loaded values inside the progress range.
 */
#include "progress/ProgressLimits.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

int ProgressLimits::Add(int value, int64_t amount) {
    // The value is widened to 64 bits first, so kMax + 1 becomes kMax instead of wrapping.
    return static_cast<int>(std::clamp<int64_t>(int64_t{value} + amount, 0, kMax));
}

int ProgressLimits::Loaded(std::string_view key, int value) {
    if (value >= 0) return value;
    engine::Log::Error("Save value " + engine::Quoted(key) + " is " + std::to_string(value) +
                       ", below 0; using 0");
    return 0;
}
