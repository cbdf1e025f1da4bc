#pragma once
// Small shared tools of the game: random picks over enums and bit sets, shuffling, the rounding
// of hit points, and the number and timer texts the UI shows. Every draw comes from
// engine::Random::Global(), so one seed replays a run.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/EnumValues.h"

class Helper {
public:
    // One of T's declared values, uniformly.
    template <ListedEnum T>
    static T GetRandomFlag() {
        constexpr auto& values = EnumValues<T>::values;
        static_assert(Ascending(values), "EnumValues must list the values in ascending order");
        return values[static_cast<size_t>(
            engine::Random::Global().Int(static_cast<int>(values.size())))];
    }

    // One of T's declared values whose bits are all in `t`, uniformly. A set holding no
    // declared value has nothing to give: it logs an error and returns `t` itself, without a
    // draw, so nothing outside the set ever comes out.
    template <ListedEnum T>
    static T GetRandomFlagsEnumValue(T t) {
        constexpr auto& values = EnumValues<T>::values;
        static_assert(Ascending(values), "EnumValues must list the values in ascending order");
        const int64_t bits = Bits(t);
        int kept = 0;
        for (T value : values) {
            if ((bits & Bits(value)) == Bits(value)) ++kept;
        }
        if (kept == 0) {
            engine::Log::Error("GetRandomFlagsEnumValue: no declared value in " +
                               std::to_string(bits));
            return t;
        }
        int pick = engine::Random::Global().Int(kept);
        for (T value : values) {
            if ((bits & Bits(value)) != Bits(value)) continue;
            if (pick == 0) return value;
            --pick;
        }
        return t;  // not reached: pick < kept
    }

    // Fisher-Yates from the end, in place.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<size_t>(engine::Random::Global().Int(static_cast<int>(n)));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // To one decimal, half away from zero on the float's 7-significant-digit decimal form:
    // 2.45 -> 2.5, -1.25 -> -1.3, 0.04 -> 0. NaN and infinities come back unchanged.
    static float RoundFloat(float value);
    // To a whole number, halves upwards (-2.5 -> -2); NaN gives 0, out of range saturates.
    static int32_t RoundNumber(float num);
    // At most two decimals and a k/m/b/t suffix: 1500 -> "1.5k", 1235 -> "1.24k",
    // 999999 -> "1000k". Negative values are never shortened.
    static std::string FormatNumberAbbreviated(double value);
    // Two-digit groups of the chosen parts, each but the seconds followed by a colon:
    // (75, false, true, true) -> "01:15", (75, false, true, false) -> "01:".
    static std::string TimerFormat(float seconds, bool includeHours, bool includeMinutes,
                                   bool includeSeconds);
    // "hh:mm:ss"; hours are not wrapped (100 hours -> "100:00:00").
    static std::string TimerFormat(float seconds);
    // 1234567 -> "1,234,567" with the current culture's group separator.
    static std::string ChangeThousandsSeparator(int myScore);
    // number - floor(number): -1.25 -> 0.75.
    static float GetDecimalPart(float number);

    template <class T>
    requires std::is_enum_v<T>
    static T AddFlag(T flags, T flagToAdd) { return static_cast<T>(Bits(flags) | Bits(flagToAdd)); }

    template <class T>
    requires std::is_enum_v<T>
    static T RemoveFlag(T flags, T flagToRemove) {
        return static_cast<T>(Bits(flags) & ~Bits(flagToRemove));
    }

    template <class T>
    requires std::is_copy_constructible_v<T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return std::vector<T>(list.begin(), list.end());
    }

    // Owned items are copied by their own Clone() when they have one, else by their copy
    // constructor when that cannot slice; an empty slot stays empty.
    template <class T>
    static std::vector<std::unique_ptr<T>> Clone(const std::vector<std::unique_ptr<T>>& list) {
        std::vector<std::unique_ptr<T>> copy;
        copy.reserve(list.size());
        for (const std::unique_ptr<T>& item : list) {
            if (!item) {
                copy.emplace_back();
            } else if constexpr (requires { std::unique_ptr<T>(item->Clone()); }) {
                copy.push_back(std::unique_ptr<T>(item->Clone()));
            } else {
                static_assert(!std::is_polymorphic_v<T> || std::is_final_v<T>,
                              "a polymorphic item needs a Clone() so that copies do not slice");
                copy.push_back(std::make_unique<T>(*item));
            }
        }
        return copy;
    }

private:
    template <class T>
    static constexpr int64_t Bits(T value) {
        return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
    }

    template <class Array>
    static constexpr bool Ascending(const Array& values) {
        for (size_t i = 1; i < values.size(); ++i) {
            if (!(Bits(values[i - 1]) < Bits(values[i]))) return false;
        }
        return true;
    }
};
