#pragma once
// The window's sound: SDL2_mixer's channels on the default audio device, opened in the game's
// own format (mono, 16-bit, 44.1 kHz) so that SDL converts for the device and the rendered
// buffers play as they are. A pitched effect is resampled into its channel's own buffer, made at
// start, so playing never allocates.

#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/SynthScore.h"

namespace platform {

class SdlAudioBackend final : public engine::AudioBackend {
public:
    static constexpr int kChannels = 24;
    // The longest a pitched effect may last; longer ones are cut short with a fade.
    static constexpr double kPitchedSeconds = 1.5;

    // Null with `error` set when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int Channels() const override { return kChannels; }
    bool WantsSamples() const override { return true; }
    void Load(engine::SoundId sound, const engine::SoundData& data) override;
    void Play(int channel, engine::SoundId sound, float volume, float pitch, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;

private:
    SdlAudioBackend();

    struct Loaded {
        Mix_Chunk chunk{};
        const engine::SoundData* data = nullptr;
    };
    struct Scratch {
        std::vector<int16_t> samples;
        Mix_Chunk chunk{};
    };
    static bool Valid(int channel) { return channel >= 0 && channel < kChannels; }

    std::array<Loaded, engine::SoundCatalogue::kMaxSounds> sounds_{};
    std::array<Scratch, kChannels> scratch_{};
    // Runs on SDL's audio thread, the only one that touches it once the device is open.
    engine::MasterBus master_{engine::kAudioRate};
};

}  // namespace platform
