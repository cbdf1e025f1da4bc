#pragma once
// The one random source behind every draw in the game. Its generator and distributions are our
// own integer and float steps, so one seed replays a run on any compiler or library.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Random {
public:
    // The seed the process-wide source starts from until the app seeds it.
    static constexpr uint64_t defaultSeed = 0x5eed'9a1d'f12eULL;

    Random() { Seed(defaultSeed); }
    explicit Random(uint64_t seed) { Seed(seed); }

    // What game code draws from, on the main loop; the app seeds it at start and logs the seed.
    static Random& Global();
    // A seed from the device's entropy and clock, for runs that were given none.
    static uint64_t FreshSeed();

    void Seed(uint64_t seed);
    // Separate streams from one seed never overlap.
    void Seed(uint64_t seed, uint64_t stream);
    uint64_t LastSeed() const { return seed_; }

    // Uniform in [0, n), without modulo bias; 0 when n <= 0.
    int Int(int n);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [a, b], both ends included; the arguments may come in either order.
    float Range(float a, float b);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform over the disc of radius 1 (edge included).
    Vector2 InsideUnitCircle();
    // Uniform over the ball of radius 1 (surface included).
    Vector3 InsideUnitSphere();

    // The raw 32 bits of the next step.
    uint32_t NextUInt32();

private:
    uint32_t Below(uint32_t bound);

    uint64_t state_ = 0;
    uint64_t increment_ = 0;
    uint64_t seed_ = 0;
};

}  // namespace engine
