#pragma once
// Currencies, upgrade levels, the level index, scores and counters are whole numbers from 0 to
// the 32-bit maximum: additions stop at either end instead of wrapping, and a stored value
// outside that range is logged and brought back inside when it is loaded.

#include <cstdint>
#include <string_view>

class ProgressLimits {
public:
    static constexpr int kMax = INT32_MAX;

    // value + amount, held inside 0 .. kMax.
    static int Add(int value, int64_t amount);
    // A value read from the save under `key`, brought into range (with an error line) if needed.
    static int Loaded(std::string_view key, int value);
};
