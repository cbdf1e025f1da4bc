/*
 * Applies a fixed gain and then a limiter, one sample at a time. Both buffer formats go through
 * the same step, which carries the current reduction onward, so a stream's buffers must arrive in
 * order on one bus.
 */
#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterBus::MasterBus(int sampleRate)
    : gain_(std::pow(10.0f, kGainDb / 20)),
      ceiling_(std::pow(10.0f, kCeilingDb / 20)),
      release_(1 - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

float MasterBus::Step(float sample) {
    const float loud = std::fabs(sample * gain_);
    const float needed = loud > ceiling_ ? ceiling_ / loud : 1.0f;
    if (needed < reduction_) {
        reduction_ = needed;
    } else {
        // Closes a fixed fraction of the gap to 1 per sample.
        reduction_ += (1 - reduction_) * release_;
        // Recovery must not outrun what this sample needs, or it would pass the ceiling.
        reduction_ = std::min(reduction_, needed);
    }
    return sample * gain_ * reduction_;
}

void MasterBus::Process(float* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) samples[i] = Step(samples[i]);
}

void MasterBus::Process(int16_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const float out = Step(samples[i] / 32768.0f) * 32768.0f;
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(out, -32768.0f, 32767.0f)));
    }
}

}  // namespace engine
