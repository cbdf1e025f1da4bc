#pragma once
// The headless sound: records every call the audio service makes, in order and by frame, and can
// mix what it recorded offline exactly as the window's mixer would, so tests hear a run without an
// audio device. It keeps the first `capacity` calls (made room for at start) and counts the rest.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace platform {

class RecordingAudioBackend final : public engine::AudioBackend {
public:
    enum class Kind : uint8_t { Play, SetVolume, Stop, Pause, Resume };
    // The sound of a call that plays none (a volume change, a stop).
    static constexpr engine::SoundId kNoSound{engine::SoundCatalogue::kMaxSounds};
    struct Call {
        Kind kind;
        int64_t frame;
        int channel;
        engine::SoundId sound;
        float volume;
        float pitch;
        bool loop;
    };

    explicit RecordingAudioBackend(size_t capacity = 4096, int channels = 24);

    int Channels() const override { return channels_; }
    bool WantsSamples() const override { return false; }
    void Load(engine::SoundId, const engine::SoundData&) override {}
    void Play(int channel, engine::SoundId sound, float volume, float pitch, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;

    const std::vector<Call>& Calls() const { return calls_; }
    int64_t Dropped() const { return dropped_; }
    void Clear();
    // The effects started, in order (loops left out).
    std::vector<engine::SoundId> Effects() const;

    // The recorded calls mixed as the device would play them, from frame `fromFrame` for
    // `seconds` (headless frames are 1/60 s), through the master bus (its gain and limiter, as
    // the window's). Renders the music first when a loop was played.
    std::vector<float> Mix(int64_t fromFrame, double seconds) const;

private:
    void Add(Kind kind, int channel, engine::SoundId sound, float volume, float pitch, bool loop);

    std::vector<Call> calls_;
    size_t capacity_;
    int channels_;
    int64_t dropped_ = 0;
};

}  // namespace platform
