// The audio service through the headless recorder: what plays where, how often, how loud, and
// what holds while the game is paused or the window is away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "content/Sounds.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "platform/null/RecordingAudioBackend.h"

namespace {

using engine::SoundGroup;
using Kind = platform::RecordingAudioBackend::Kind;

class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override { audio.Install(&recorder); }
    void TearDown() override { audio.Install(nullptr); }

    // The calls of that kind, of that sound or of any.
    int Count(Kind kind, std::optional<engine::SoundId> sound = std::nullopt) const {
        return static_cast<int>(
            std::count_if(recorder.Calls().begin(), recorder.Calls().end(), [&](const auto& call) {
                return call.kind == kind && (!sound || call.sound == *sound);
            }));
    }
    float MusicVolume(int channel) const {
        float volume = -1;
        for (const auto& call : recorder.Calls()) {
            if (call.channel != channel) continue;
            if (call.kind == Kind::Play || call.kind == Kind::SetVolume) volume = call.volume;
            if (call.kind == Kind::Stop) volume = 0;
        }
        return volume;
    }

    platform::RecordingAudioBackend recorder{1 << 16};
    engine::Engine engine;
    engine::AudioService& audio = engine::AudioService::Current();
};

TEST_F(AudioServiceTest, CapsTheCopiesOfOneSoundAndMergesThoseOfOneFrame) {
    // Two muzzles in one frame are one shot.
    EXPECT_TRUE(audio.Play(Sound::Shot));
    EXPECT_TRUE(audio.Play(Sound::Shot));
    EXPECT_EQ(Count(Kind::Play, Sound::Shot), 1);
    // A stream of shots never has more than its two voices.
    for (int frame = 0; frame < 10; ++frame) {
        engine.StepFrames(1);
        audio.Play(Sound::Shot);
        EXPECT_LE(audio.PlayingVoices(), 2);
    }
    EXPECT_EQ(Count(Kind::Play, Sound::Shot), 11);
    EXPECT_GE(Count(Kind::Stop), 9);
}

TEST_F(AudioServiceTest, VariesRepeatsSlightlyUnlessThePitchMeansSomething) {
    std::set<float> pitches;
    for (int i = 0; i < 20; ++i) {
        engine.StepFrames(10);
        audio.Play(Sound::Hit);
        audio.Play(Sound::Coin, {.pitch = 1.5f, .vary = false});
    }
    for (const auto& call : recorder.Calls()) {
        if (call.kind != Kind::Play) continue;
        if (call.sound == Sound::Coin) {
            EXPECT_FLOAT_EQ(call.pitch, 1.5f);
        } else {
            pitches.insert(call.pitch);
            // Within the sound's own range: less than a semitone either way.
            EXPECT_LT(std::fabs(std::log2(call.pitch) * 12),
                      engine::InfoOf(Sound::Hit).jitter + 1e-4f);
        }
    }
    EXPECT_GT(pitches.size(), 15u);
}

TEST_F(AudioServiceTest, KeepsTheMixBelowFullScaleAndLetsTheBigMomentsThrough) {
    audio.PlayMusic(Sound::PlayMusic);
    // Everything at once, frame after frame.
    for (int frame = 0; frame < 30; ++frame) {
        for (engine::SoundId sound :
             {Sound::Shot, Sound::Hit, Sound::BlockDestroyed, Sound::BombBlast, Sound::Coin,
              Sound::BossHit, Sound::FireballShot}) {
            audio.Play(sound, {.group = SoundGroup::Field});
        }
        EXPECT_LE(audio.Level(), engine::AudioService::kCeiling);
        engine.StepFrames(1);
    }
    // The boss's death is heard over all of it, at full volume.
    EXPECT_TRUE(audio.Play(Sound::BossDeath));
    const auto& last = recorder.Calls().back();
    EXPECT_EQ(last.sound, Sound::BossDeath);
    EXPECT_FLOAT_EQ(last.volume, 1.0f);
    EXPECT_LE(audio.Level(), engine::AudioService::kCeiling);

    // And the recorded mix, played back as the device would, never clips.
    const std::vector<float> mix = recorder.Mix(0, 1.5);
    float peak = 0;
    for (float sample : mix) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 1.0f);
}

TEST_F(AudioServiceTest, TheFieldHoldsWhileTheGameIsPausedAndTheInterfaceGoesOn) {
    audio.Play(Sound::BombBlast, {.group = SoundGroup::Field});
    audio.SetFieldPaused(true);
    EXPECT_EQ(Count(Kind::Pause), 1);
    EXPECT_FALSE(audio.Play(Sound::Shot, {.group = SoundGroup::Field}));
    EXPECT_TRUE(audio.Play(Sound::Button));
    // Held, the blast outlasts its own length.
    engine.StepFrames(120);
    EXPECT_EQ(audio.PlayingVoices(), 1);
    audio.SetFieldPaused(false);
    EXPECT_EQ(Count(Kind::Resume), 1);
    engine.StepFrames(70);
    EXPECT_EQ(audio.PlayingVoices(), 0);
}

TEST_F(AudioServiceTest, CrossfadesTheMusicAndHoldsItWhileTheWindowIsAway) {
    audio.PlayMusic(Sound::MenuMusic);
    EXPECT_EQ(Count(Kind::Play, Sound::MenuMusic), 1);
    EXPECT_NEAR(MusicVolume(0), audio.MusicVolume(), 1e-5);
    audio.PlayMusic(Sound::PlayMusic);
    engine.StepSeconds(engine::AudioService::kCrossfadeSeconds / 2);
    // Halfway: both at half, never louder together than one alone.
    EXPECT_NEAR(MusicVolume(0), audio.MusicVolume() / 2, 0.02);
    EXPECT_NEAR(MusicVolume(1), audio.MusicVolume() / 2, 0.02);
    engine.StepSeconds(engine::AudioService::kCrossfadeSeconds / 2 + 0.1);
    EXPECT_EQ(MusicVolume(0), 0);
    EXPECT_EQ(audio.AudibleMusic(), Sound::PlayMusic);

    audio.SetAway(true);
    EXPECT_EQ(recorder.Calls().back().kind, Kind::Pause);
    EXPECT_EQ(recorder.Calls().back().channel, 1);
    audio.SetAway(false);
    EXPECT_EQ(recorder.Calls().back().kind, Kind::Resume);

    // The paused game's music goes quieter, and comes back.
    audio.SetFieldPaused(true);
    engine.StepSeconds(1);
    EXPECT_NEAR(MusicVolume(1), audio.MusicVolume() * engine::AudioService::kPausedMusic, 0.01);
    audio.SetFieldPaused(false);
    engine.StepSeconds(1);
    EXPECT_NEAR(MusicVolume(1), audio.MusicVolume(), 0.01);
}

TEST_F(AudioServiceTest, MuteAndTheSwitchesSilenceWhatTheySay) {
    audio.PlayMusic(Sound::MenuMusic);
    audio.Play(Sound::Win);
    audio.SetMuted(true);
    EXPECT_EQ(audio.PlayingVoices(), 0);
    EXPECT_EQ(MusicVolume(0), 0);
    EXPECT_FALSE(audio.Play(Sound::Button));
    audio.SetMuted(false);
    EXPECT_NEAR(MusicVolume(0), audio.MusicVolume(), 1e-5);
    // The music kept its place: it was never restarted.
    EXPECT_EQ(Count(Kind::Play, Sound::MenuMusic), 1);

    audio.SetEffectsOn(false);
    EXPECT_FALSE(audio.Play(Sound::Button));
    audio.SetEffectsOn(true);
    audio.SetEffectsVolume(0.5f);
    EXPECT_TRUE(audio.Play(Sound::Button));
    EXPECT_FLOAT_EQ(recorder.Calls().back().volume, 0.5f);

    audio.SetMusicOn(false);
    engine.StepSeconds(engine::AudioService::kCrossfadeSeconds + 0.1);
    EXPECT_EQ(recorder.Calls().back().kind, Kind::Stop);
    EXPECT_FALSE(audio.AudibleMusic());
    audio.SetMusicOn(true);
    EXPECT_EQ(audio.AudibleMusic(), Sound::MenuMusic);
}

TEST(AudioServiceWithoutBackendTest, PlaysNothingAndComplainsAboutNothing) {
    engine::Engine engine;
    engine::AudioService& audio = engine::AudioService::Current();
    EXPECT_FALSE(audio.Play(Sound::Shot));
    audio.PlayMusic(Sound::MenuMusic);
    engine.StepFrames(3);
    EXPECT_EQ(audio.PlayingVoices(), 0);
}

}  // namespace
