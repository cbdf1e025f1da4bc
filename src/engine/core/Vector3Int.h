#pragma once
// A cell of a tile grid (or any whole-numbered point): the level files write cells as [x, y, z].

#include <compare>
#include <cstddef>
#include <functional>

#include "engine/core/Vector3.h"

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    Vector3Int& operator+=(Vector3Int o) { return *this = *this + o; }
    Vector3Int& operator-=(Vector3Int o) { return *this = *this - o; }
    // Lexicographic on x, then y, then z: usable as an ordered key.
    constexpr auto operator<=>(const Vector3Int&) const = default;

    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
};

}  // namespace engine

// Cells as keys of unordered containers.
template <>
struct std::hash<engine::Vector3Int> {
    std::size_t operator()(const engine::Vector3Int& v) const noexcept {
        std::size_t h = static_cast<std::size_t>(static_cast<unsigned>(v.x));
        h = h * 0x9E3779B97F4A7C15ull + static_cast<unsigned>(v.y);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<unsigned>(v.z);
        return h ^ (h >> 29);
    }
};
