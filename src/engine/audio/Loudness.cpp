/*
 * Measures the integrated loudness and the true peak of a mono buffer, keeping no state between
 * calls. For loudness, each sample passes through two filters in series, the squared output is
 * averaged over short steps, and the steps are joined into overlapping blocks. The blocks are then
 * averaged twice, the second time behind a gate taken from the first average. For the peak, three
 * points between neighbouring samples are interpolated and the largest magnitude is kept.
 */
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct Biquad {
    // Coefficients are already divided by a0, so Step needs no division.
    double b0, b1, b2, a1, a2;
    // The filter's memory: samples must arrive in order, and each signal needs a fresh Biquad.
    double z1 = 0, z2 = 0;
    double Step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting for any sample rate, from their analogue prototypes (the
// standard's coefficients are for 48 kHz only).
Biquad Shelf(int rate) {
    const double f0 = 1681.974450955533;
    const double gain = 3.999843853973347;
    const double q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gain / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
    const double f0 = 38.13547087602444;
    const double q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    // The numerator sums to zero, so a constant offset dies away instead of counting as loudness.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double LufsOf(double meanSquare) {
    // The logarithm of zero would be minus infinity. A mean square of 0.1 gives -10.691.
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : Loudness::kSilence;
}

}  // namespace

double Loudness::IntegratedLufs(const float* samples, size_t count, int sampleRate) {
    if (count == 0 || sampleRate <= 0) return kSilence;
    Biquad shelf = Shelf(sampleRate);
    Biquad pass = HighPass(sampleRate);
    // Mean squares of 100 ms steps; a block is four steps.
    const size_t step = static_cast<size_t>(sampleRate) / 10;
    std::vector<double> steps;
    steps.reserve(count / step + 1);
    double sum = 0;
    size_t filled = 0;
    for (size_t i = 0; i < count; ++i) {
        const double y = pass.Step(shelf.Step(samples[i]));
        sum += y * y;
        if (++filled == step) {
            steps.push_back(sum / static_cast<double>(step));
            sum = 0;
            filled = 0;
        }
    }
    std::vector<double> blocks;
    if (steps.size() < 4) {
        // Shorter than a block: the whole of it is the one block.
        double all = sum;
        // Turns each mean back into a sum before adding the unfinished step. At 48 kHz, 15000
        // samples make three steps of 4800 with 600 left in `sum`, all divided by 15000.
        for (double s : steps) all += s * static_cast<double>(step);
        blocks.push_back(all / static_cast<double>(count));
    } else {
        // Five steps give two blocks; an unfinished last step is left out here.
        for (size_t i = 0; i + 4 <= steps.size(); ++i)
            blocks.push_back((steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / 4);
    }
    // Averages energies, not decibels. With no block over the gate it returns 0, which reads as
    // silence.
    auto gatedMean = [&](double gate) {
        double total = 0;
        int counted = 0;
        for (double block : blocks) {
            if (LufsOf(block) > gate) {
                total += block;
                ++counted;
            }
        }
        return counted > 0 ? total / counted : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return kSilence;
    // A first average of -20 LUFS sets this gate at -30.
    return LufsOf(gatedMean(LufsOf(absolute) - 10));
}

double Loudness::TruePeakDb(const float* samples, size_t count) {
    // Four phases of a windowed sinc, 12 taps each side: enough to see the overs between samples.
    constexpr int kPhases = 4;
    constexpr int kHalf = 12;
    double taps[kPhases][2 * kHalf];
    for (int p = 0; p < kPhases; ++p) {
        for (int t = 0; t < 2 * kHalf; ++t) {
            // The distance from a tap's sample to the point p/4 after sample i; it is 0 at p = 0,
            // t = 11.
            const double x = (t - kHalf + 1) - static_cast<double>(p) / kPhases;
            const double sinc =
                x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double window =
                0.5 + 0.5 * std::cos(std::numbers::pi * x / (kHalf + 0.5));  // Hann
            taps[p][t] = sinc * window;
        }
    }
    double peak = 0;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, static_cast<double>(std::fabs(samples[i])));
        // Phase 0 is the sample itself, already compared above.
        for (int p = 1; p < kPhases; ++p) {
            double value = 0;
            for (int t = 0; t < 2 * kHalf; ++t) {
                // Signed, so taps before the start go negative instead of wrapping; samples
                // outside the buffer count as zero.
                const long at = static_cast<long>(i) + t - kHalf + 1;
                if (at >= 0 && at < static_cast<long>(count)) value += taps[p][t] * samples[at];
            }
            peak = std::max(peak, std::fabs(value));
        }
    }
    return peak > 0 ? 20 * std::log10(peak) : kSilence;
}

}  // namespace engine
