#pragma once
// The last stage of the mix, the same in the window's mixer and in the headless recorder: one
// gain that brings the whole game to its target loudness (about -16 LUFS, where phones and
// streaming services level sound), and a limiter that holds every sample under the ceiling
// (-1.8 dBFS, so the true peak between samples stays under -1 dBFS). The limiter takes a loud
// sample's excess at once and gives the gain back over its release, so a burst of shots dips
// the music a little instead of clipping.

#include <cstddef>
#include <cstdint>

namespace engine {

class MasterBus {
public:
    static constexpr float kGainDb = 12.0f;
    static constexpr float kCeilingDb = -1.8f;
    static constexpr float kReleaseSeconds = 0.15f;

    explicit MasterBus(int sampleRate);

    void Process(float* samples, size_t count);
    void Process(int16_t* samples, size_t count);
    // Back to no reduction, as at the start of a run.
    void Reset() { reduction_ = 1; }

private:
    float Step(float sample);

    float gain_;
    float ceiling_;
    float release_;
    float reduction_ = 1;
};

}  // namespace engine
