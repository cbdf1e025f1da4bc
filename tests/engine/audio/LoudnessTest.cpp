// The loudness meter against the standard's reference: a 1 kHz sine reads 3.01 LU under its
// peak level in dBFS on one channel (EBU Tech 3341's -23 dBFS stereo tone reads -23 LUFS), at any
// sample rate; silence and quiet stretches are gated out; the true peak sees the overs between
// samples.

#include "engine/audio/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::Loudness;

std::vector<float> Sine(double hz, double dbfs, double seconds, int rate = 44100,
                        double phase = 0) {
    std::vector<float> out(static_cast<size_t>(seconds * rate));
    const double amplitude = std::pow(10.0, dbfs / 20);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(
            amplitude *
            std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate + phase));
    }
    return out;
}

TEST(LoudnessTest, AOneKilohertzSineReadsAsTheStandardSays) {
    for (int rate : {44100, 48000}) {
        for (double level : {-20.0, -6.0}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz at " + std::to_string(level) + " dBFS");
            EXPECT_NEAR(Loudness::IntegratedLufs(Sine(1000, level, 5, rate), rate), level - 3.01,
                        0.1);
        }
    }
    // The weighting: a low hum counts for less than its level, a bright tone for more.
    EXPECT_LT(Loudness::IntegratedLufs(Sine(40, -20, 5), 44100), -23.01 - 1);
    EXPECT_GT(Loudness::IntegratedLufs(Sine(4000, -20, 5), 44100), -23.01 + 2);
}

TEST(LoudnessTest, SilenceAndQuietStretchesAreGatedOut) {
    const int rate = 44100;
    EXPECT_EQ(Loudness::IntegratedLufs(std::vector<float>(rate * 2, 0.0f), rate),
              Loudness::kSilence);
    // Ten seconds of tone with ten of near-silence after it: the quiet part does not count.
    const std::vector<float> tone = Sine(1000, -20, 10);
    std::vector<float> mixed = tone;
    const std::vector<float> hush = Sine(1000, -80, 10);
    mixed.insert(mixed.end(), hush.begin(), hush.end());
    // (the blocks that straddle the change count in part, as the standard has it)
    EXPECT_NEAR(Loudness::IntegratedLufs(mixed, rate), Loudness::IntegratedLufs(tone, rate), 0.1);
    // A sound shorter than a block still reads.
    EXPECT_NEAR(Loudness::IntegratedLufs(Sine(1000, -20, 0.2), rate), -23.01, 0.2);
}

TEST(LoudnessTest, TheTruePeakSeesOversBetweenSamples) {
    // A sine at a quarter of the rate whose samples fall 45 degrees off its crests: they read
    // 3 dB under the true peak.
    const std::vector<float> tone = Sine(44100.0 / 4, 0, 0.2, 44100, std::numbers::pi / 4);
    float samplePeak = 0;
    for (float s : tone) samplePeak = std::max(samplePeak, std::fabs(s));
    EXPECT_NEAR(20 * std::log10(samplePeak), -3.01, 0.05);
    EXPECT_NEAR(Loudness::TruePeakDb(tone), 0, 0.3);
    EXPECT_EQ(Loudness::TruePeakDb(std::vector<float>(100, 0.0f)), Loudness::kSilence);
}

}  // namespace
