#pragma once
// Changes a sound's pitch by playing its samples faster or slower (a higher pitch is shorter),
// with a gain, into a buffer the caller owns: no allocation.

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class Resampler {
public:
    // The samples `in` takes at `pitch`.
    static size_t LengthAt(size_t samples, float pitch);
    // Writes at most `out.size()` samples and returns how many; a sound cut short by the space
    // fades out over its last few milliseconds instead of ending on a click.
    static size_t Write(std::span<const int16_t> in, float pitch, float gain,
                        std::span<int16_t> out);
    // The sample at fractional position `at` (linear between neighbours; 0 past the end).
    static float At(std::span<const int16_t> in, double at);
};

}  // namespace engine
