#pragma once
// One rendered sound: its samples (mono, 16-bit, kAudioRate) and how loud it gets over time,
// which the mix's budget reads to keep the sum of what plays below full scale.

#include <cstdint>
#include <vector>

#include "engine/audio/SynthScore.h"

namespace engine {

struct SoundData {
    // Envelope blocks are 10 ms long.
    static constexpr int kEnvelopeBlock = kAudioRate / 100;

    std::vector<int16_t> samples;
    // The loudest the sound gets within 30 ms of each block, of full scale: a bound that holds
    // even when the device starts it a frame earlier or later than the budget thinks.
    std::vector<float> envelope;

    double Seconds() const { return static_cast<double>(samples.size()) / kAudioRate; }
    // The bound `seconds` into the sound (0 past its end).
    float LevelAt(double seconds) const {
        if (seconds < 0) seconds = 0;
        const auto block = static_cast<size_t>(seconds * 100);
        return block < envelope.size() ? envelope[block] : 0.0f;
    }
};

}  // namespace engine
