#pragma once
// The value a tween moves: up to four numbers (a float, a whole number, a point, a colour) and
// how many of them are in use. Kept in doubles so that whole numbers stay exact across the
// whole int range (coin balances) while positions and colours lose nothing either.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct TweenValue {
    static constexpr int kMaxComponents = 4;

    std::array<double, kMaxComponents> v{};
    int count = 0;

    constexpr TweenValue() = default;
    constexpr explicit TweenValue(float x) : v{x, 0, 0, 0}, count(1) {}
    constexpr explicit TweenValue(int x) : v{static_cast<double>(x), 0, 0, 0}, count(1) {}
    constexpr TweenValue(Vector2 p) : v{p.x, p.y, 0, 0}, count(2) {}
    constexpr TweenValue(Vector3 p) : v{p.x, p.y, p.z, 0}, count(3) {}
    constexpr TweenValue(Color c) : v{c.r, c.g, c.b, c.a}, count(4) {}

    float AsFloat() const { return static_cast<float>(v[0]); }
    // The nearest whole number (halves away from zero), limited to the int range.
    int AsInt() const {
        return static_cast<int>(std::clamp(std::round(v[0]), double{INT_MIN}, double{INT_MAX}));
    }
    Vector2 AsVector2() const { return {static_cast<float>(v[0]), static_cast<float>(v[1])}; }
    Vector3 AsVector3() const {
        return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
    }
    Color AsColor() const {
        return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                static_cast<float>(v[3])};
    }

    // The value types a getter and setter tween can move.
    template <class T>
    static constexpr bool Holds =
        std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
        std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

    template <class T>
    requires Holds<T> T As()
    const {
        if constexpr (std::is_same_v<T, float>) return AsFloat();
        if constexpr (std::is_same_v<T, int>) return AsInt();
        if constexpr (std::is_same_v<T, Vector2>) return AsVector2();
        if constexpr (std::is_same_v<T, Vector3>) return AsVector3();
        if constexpr (std::is_same_v<T, Color>) return AsColor();
    }

    // Component by component over the components in use; t past 1 overshoots (OutBack).
    static TweenValue Lerp(const TweenValue& from, const TweenValue& to, double t) {
        TweenValue out = from;
        for (int i = 0; i < from.count; ++i) out.v[i] = from.v[i] + (to.v[i] - from.v[i]) * t;
        return out;
    }

    TweenValue operator+(const TweenValue& o) const {
        TweenValue out = *this;
        for (int i = 0; i < count; ++i) out.v[i] += o.v[i];
        return out;
    }
    bool operator==(const TweenValue&) const = default;
};

// The value type a getter returns, as a getter and setter tween moves it.
template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

}  // namespace engine
