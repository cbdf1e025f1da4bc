#pragma once
// Currencies, scores and counters are whole numbers from 0 to the 32-bit maximum; upgrade levels
// and the level index stop far lower, well above anything play reaches, so that the prices and
// texts made from them always fit. Additions stop at either end instead of wrapping, and a stored
// value outside its range is logged and brought back inside when it is loaded.

#include <cstdint>
#include <string_view>

class ProgressLimits {
public:
    static constexpr int kMax = INT32_MAX;
    // An upgrade level's price, 0.2 k^2 + 1, is 20,000,001 coins here; play buys a few dozen.
    static constexpr int kMaxUpgradeLevel = 10'000;
    // The catalogue holds dozens of levels; a player past the last plays the last again.
    static constexpr int kMaxLevelIndex = 1'000'000;

    // value + amount, held inside 0 .. most.
    static int Add(int value, int64_t amount, int most = kMax);
    // The largest value the save may hold under `key`.
    static int MaxOf(std::string_view key);
    // A value read from the save under `key`, brought into range (with an error line) if needed.
    static int Loaded(std::string_view key, int value);
};
