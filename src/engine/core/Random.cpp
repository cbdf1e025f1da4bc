#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

// PCG32 (XSH RR): 64-bit linear congruential state, permuted 32-bit output.
constexpr uint64_t multiplier = 6364136223846793005ULL;
constexpr uint64_t defaultStream = 1442695040888963407ULL;

// Maps 24 bits onto [0, 1] with both ends reachable: 2^24 - 1 steps of one float ulp at 1.
constexpr uint32_t unitBits = 24;
constexpr float unitSteps = static_cast<float>((1u << unitBits) - 1u);

}  // namespace

Random& Random::Global() {
    static Random global;
    return global;
}

uint64_t Random::FreshSeed() {
    std::random_device device;
    uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    // Some platforms' random_device is deterministic; the clock keeps two launches apart.
    seed ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
            0x9e3779b97f4a7c15ULL;
    return seed;
}

void Random::Seed(uint64_t seed) {
    Seed(seed, defaultStream);
}

void Random::Seed(uint64_t seed, uint64_t stream) {
    seed_ = seed;
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    NextUInt32();
    state_ += seed;
    NextUInt32();
}

uint32_t Random::NextUInt32() {
    const uint64_t old = state_;
    state_ = old * multiplier + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

uint32_t Random::Below(uint32_t bound) {
    // Lemire's multiply-and-reject: the product's high word is uniform once the few low words
    // that would favour some results are redrawn.
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt32()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32u);
}

int Random::Int(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(Below(static_cast<uint32_t>(n)));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two ints always fits 32 unsigned bits; the sum wraps back into range.
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
    const uint32_t offset = Below(span);
    return static_cast<int>(static_cast<uint32_t>(minInclusive) + offset);
}

float Random::Value() {
    return static_cast<float>(NextUInt32() >> (32u - unitBits)) / unitSteps;
}

float Random::Range(float a, float b) {
    const float t = Value();
    // Weighted sum rather than a + (b - a) * t: it gives exactly a at 0 and exactly b at 1, and
    // cannot overflow for ends of opposite sign.
    float result = a * (1.0f - t) + b * t;
    const float low = a < b ? a : b;
    const float high = a < b ? b : a;
    if (result < low) result = low;
    if (result > high) result = high;
    return result;
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the square: uniform, and no sin or cos whose last bits vary between
    // math libraries.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

}  // namespace engine
