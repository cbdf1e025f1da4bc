/*
 * Keeps progress numbers inside their ranges, both when they change and when they are loaded.
 */
#include "progress/ProgressLimits.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/Data.h"

int ProgressLimits::Add(int value, int64_t amount, int most) {
    // Summed in 64 bits, so INT32_MAX + 1 is a real 2147483648 and is then cut to `most`.
    return static_cast<int>(std::clamp<int64_t>(int64_t{value} + amount, 0, most));
}

int ProgressLimits::MaxOf(std::string_view key) {
    if (key == Data::damage_percent_save_key || key == Data::rate_percent_save_key ||
        key == Data::income_percent_save_key) {
        return kMaxUpgradeLevel;
    }
    if (key == Data::level_save_key) return kMaxLevelIndex;
    return kMax;
}

int ProgressLimits::Loaded(std::string_view key, int value) {
    if (value >= 0 && value <= MaxOf(key)) return value;
    // A stored -3 becomes 0; an upgrade level of 20000 becomes 10000. The save itself is not
    // rewritten here.
    const int kept = std::clamp(value, 0, MaxOf(key));
    engine::Log::Error("Save value " + engine::Quoted(key) + " is " + std::to_string(value) +
                       (value < 0 ? ", below 0" : ", above its maximum") + "; using " +
                       std::to_string(kept));
    return kept;
}
