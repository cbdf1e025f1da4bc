/*
 * Steps through the source by the pitch, blending neighbouring samples, and limits the result to
 * the output's space and the 16-bit range.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr size_t kCutFade = 256;

}  // namespace

size_t Resampler::LengthAt(size_t samples, float pitch) {
    // The negated test also rejects NaN. Ten samples at pitch 2 give floor(9 / 2) + 1 = 5, read at
    // 0, 2, 4, 6 and 8.
    if (samples == 0 || !(pitch > 0)) return 0;
    return static_cast<size_t>(std::floor(static_cast<double>(samples - 1) / pitch)) + 1;
}

float Resampler::At(std::span<const int16_t> in, double at) {
    if (at < 0) return 0;
    const auto index = static_cast<size_t>(at);
    if (index >= in.size()) return 0;
    const float first = in[index];
    const float second = index + 1 < in.size() ? in[index + 1] : 0.0f;
    const auto fraction = static_cast<float>(at - static_cast<double>(index));
    return first + (second - first) * fraction;
}

size_t Resampler::Write(std::span<const int16_t> in, float pitch, float gain,
                        std::span<int16_t> out) {
    const size_t full = LengthAt(in.size(), pitch);
    const size_t count = std::min(full, out.size());
    // Only a shortened sound fades. With fewer than 256 samples written, the fade covers them all
    // and starts below full gain: 128 samples begin at half.
    const size_t fadeFrom = count < full ? count - std::min(count, kCutFade) : count;
    for (size_t i = 0; i < count; ++i) {
        float value = At(in, static_cast<double>(i) * pitch) * gain;
        if (i >= fadeFrom) value *= static_cast<float>(count - i) / static_cast<float>(kCutFade);
        out[i] = static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return count;
}

}  // namespace engine
