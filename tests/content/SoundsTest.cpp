// Every sound the game makes, rendered as the game renders it: the right length, heard, never at
// full scale, and the music loops without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "content/SoundRecipes.h"
#include "content/Sounds.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace {

double Rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += (s / 32768.0) * (s / 32768.0);
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

class SoundRecipesTest : public ::testing::Test {
protected:
    // Every sound, the loops rendered only on demand included.
    static void SetUpTestSuite() {
        engine::SoundBank& bank = engine::SoundBank::Shared();
        for (int i = 0; i < Sound::kCount; ++i) bank.Request(engine::SoundId(i));
        for (int i = 0; i < Sound::kCount; ++i) bank.WaitFor(engine::SoundId(i));
    }
    static const engine::SoundData& Data(engine::SoundId sound) {
        return engine::SoundBank::Shared().Data(sound);
    }
};

TEST_F(SoundRecipesTest, EveryRecipeRendersItsLengthHeardAndBelowFullScale) {
    for (int i = 0; i < Sound::kCount; ++i) {
        const auto sound = static_cast<engine::SoundId>(i);
        SCOPED_TRACE(engine::NameOf(sound));
        ASSERT_TRUE(engine::SoundBank::Shared().Ready(sound));
        const engine::SoundData& data = Data(sound);
        const float length = SoundRecipes::ScoreOf(sound).length;
        EXPECT_EQ(data.samples.size(),
                  static_cast<size_t>(std::lround(length * engine::kAudioRate)));
        // Normalised to the peak its mix share allows, well under full scale.
        const double peak = Peak(data.samples) / 32767.0;
        EXPECT_NEAR(peak, engine::InfoOf(sound).peak, 0.002);
        EXPECT_LT(peak, 0.9);
        // Heard, not a click: the quietest effect is still well above silence.
        EXPECT_GT(Rms(data.samples), 0.005);
        // The budget's bound holds every sample.
        for (size_t s = 0; s < data.samples.size(); ++s) {
            const float level = std::abs(data.samples[s] / 32767.0f);
            ASSERT_LE(level, data.LevelAt(static_cast<double>(s) / engine::kAudioRate) + 1e-4f)
                << "at sample " << s;
        }
    }
}

TEST_F(SoundRecipesTest, OneShotsEndInSilenceAndLoopsJoinWithoutASeam) {
    for (int i = 0; i < Sound::kCount; ++i) {
        const auto sound = static_cast<engine::SoundId>(i);
        SCOPED_TRACE(engine::NameOf(sound));
        const std::vector<int16_t>& samples = Data(sound).samples;
        if (!engine::InfoOf(sound).music) {
            EXPECT_LE(std::abs(samples.back()), 2);
            continue;
        }
        EXPECT_GE(samples.size(), 30u * engine::kAudioRate);
        // The step from the last sample to the first is an ordinary step of the music.
        std::vector<int> steps;
        for (size_t s = 1; s < samples.size(); ++s)
            steps.push_back(std::abs(samples[s] - samples[s - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int ordinary = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(samples.front() - samples.back()), ordinary);
        // No drift: the average sits at zero.
        double sum = 0;
        for (int16_t s : samples) sum += s;
        EXPECT_LT(std::fabs(sum / samples.size()), 8.0);
    }
}

TEST_F(SoundRecipesTest, SoundsAreDistinct) {
    // Each effect differs from every other in length or in its loudness curve: no two recipes
    // were left the same.
    std::vector<engine::SoundId> effects;
    for (int i = 0; i < Sound::kCount; ++i) {
        if (!engine::InfoOf(static_cast<engine::SoundId>(i)).music)
            effects.push_back(static_cast<engine::SoundId>(i));
    }
    for (size_t a = 0; a < effects.size(); ++a) {
        for (size_t b = a + 1; b < effects.size(); ++b) {
            EXPECT_NE(Data(effects[a]).envelope, Data(effects[b]).envelope)
                << engine::NameOf(effects[a]) << " and " << engine::NameOf(effects[b]);
        }
    }
}

TEST(SynthTest, RendersTheSameSamplesEveryTime) {
    const engine::SynthScore score = SoundRecipes::ScoreOf(Sound::BombBlast);
    EXPECT_EQ(engine::Synth::Render(score), engine::Synth::Render(score));
}

TEST(SynthTest, NamesNotesByPitch) {
    EXPECT_FLOAT_EQ(engine::NoteFrequency("a4"), 440.0f);
    EXPECT_NEAR(engine::NoteFrequency("c4"), 261.63f, 0.01f);
    EXPECT_NEAR(engine::NoteFrequency("c#5"), 554.37f, 0.01f);
    EXPECT_NEAR(engine::NoteFrequency("bb3"), 233.08f, 0.01f);
    EXPECT_FLOAT_EQ(engine::NoteFrequency("A5"), 880.0f);
    for (const char* bad : {"", "h4", "a", "a10", "a#", "4"}) {
        EXPECT_EQ(engine::NoteFrequency(bad), 0) << bad;
    }
}

TEST(SynthTest, AToneSoundsAtItsPitch) {
    // One second of a sine at A4 crosses zero 880 times, give or take the ends.
    engine::SynthScore score{.length = 1};
    score.Add(score.AddPatch({.wave = engine::Wave::Sine, .attack = 0.01f, .sustain = 1}), 0, 1,
              440);
    const std::vector<float> samples = engine::Synth::Render(score);
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    EXPECT_NEAR(crossings, 880, 4);
}

// Each ground plays the loop in its own colour (key, lead, arpeggio, drums): no two are near
// copies of each other, and all sit as loud as the green ground's, whose played level the
// whole-level sound test measures at the target.
TEST_F(SoundRecipesTest, EachGroundsPlayLoopHasItsOwnColourAtTheSameLoudness) {
    auto values = [](const engine::SoundData& data) {
        std::vector<float> out(data.samples.size());
        for (size_t s = 0; s < out.size(); ++s) out[s] = data.samples[s] / 32768.0f;
        return out;
    };
    const std::vector<float> green = values(Data(Sound::PlayMusic));
    const double greenLufs = engine::Loudness::IntegratedLufs(green, engine::kAudioRate);
    std::vector<std::vector<float>> loops;
    for (int ground = 0; ground < Sound::kPlayLoops; ++ground) {
        const engine::SoundId loop = Sound::PlayMusicOf(ground);
        SCOPED_TRACE(engine::NameOf(loop));
        EXPECT_EQ(Sound::GroundOfPlayMusic(loop), ground);
        EXPECT_TRUE(engine::InfoOf(loop).music);
        EXPECT_EQ(engine::InfoOf(loop).onDemand, ground != 0) << "only the first at the start";
        loops.push_back(values(Data(loop)));
        EXPECT_EQ(loops.back().size(), green.size()) << "one arrangement, one length";
        const double lufs = engine::Loudness::IntegratedLufs(loops.back(), engine::kAudioRate);
        std::printf("%-18s %.1f LUFS\n", engine::NameOf(loop), lufs);
        EXPECT_NEAR(lufs, greenLufs, 1.5);
    }
    // Apart by more than a touch: what differs between two loops is as loud as either.
    for (size_t a = 0; a < loops.size(); ++a) {
        for (size_t b = a + 1; b < loops.size(); ++b) {
            double difference = 0;
            double level = 0;
            for (size_t s = 0; s < loops[a].size(); ++s) {
                difference += (loops[a][s] - loops[b][s]) * (loops[a][s] - loops[b][s]);
                level += loops[a][s] * loops[a][s];
            }
            EXPECT_GT(difference, 0.8 * level)
                << engine::NameOf(Sound::PlayMusicOf(static_cast<int>(a))) << " and "
                << engine::NameOf(Sound::PlayMusicOf(static_cast<int>(b)));
        }
    }
    EXPECT_EQ(Sound::PlayMusicOf(-1), Sound::PlayMusic);
    EXPECT_EQ(Sound::PlayMusicOf(Sound::kPlayLoops), Sound::PlayMusic);
    EXPECT_EQ(Sound::GroundOfPlayMusic(Sound::MenuMusic), -1);
}

TEST(SoundTest, NamesAreUniqueAndFindTheirSound) {
    for (int i = 0; i < Sound::kCount; ++i) {
        const auto sound = static_cast<engine::SoundId>(i);
        EXPECT_EQ(engine::SoundNamed(engine::NameOf(sound)), sound);
    }
    EXPECT_FALSE(engine::SoundNamed("no-such-sound"));
}

}  // namespace
