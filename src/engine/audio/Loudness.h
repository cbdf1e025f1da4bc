#pragma once
// How loud a mono signal is, as broadcast and streaming measure it (ITU-R BS.1770-4, EBU R 128):
// integrated loudness in LUFS (K-weighted, 400 ms blocks overlapping by 75%, gated at -70 LUFS
// and 10 LU under the ungated mean) and the true peak in dBFS (four times oversampled, so the
// peaks between samples count). A signal shorter than one block is measured as one block.

#include <cstddef>
#include <vector>

namespace engine {

class Loudness {
public:
    // What silence measures.
    static constexpr double kSilence = -120;

    static double IntegratedLufs(const float* samples, size_t count, int sampleRate);
    static double TruePeakDb(const float* samples, size_t count);

    static double IntegratedLufs(const std::vector<float>& samples, int sampleRate) {
        return IntegratedLufs(samples.data(), samples.size(), sampleRate);
    }
    static double TruePeakDb(const std::vector<float>& samples) {
        return TruePeakDb(samples.data(), samples.size());
    }
};

}  // namespace engine
