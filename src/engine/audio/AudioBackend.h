#pragma once
// What plays the mix: SDL2_mixer's channels in the window, a recorder in headless runs and
// tests. The audio service decides what plays on which channel; a backend only carries it out.

#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/SoundData.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual int Channels() const = 0;
    // False for a backend that only records what it was asked: the music need not be rendered.
    virtual bool WantsSamples() const = 0;
    // The bank keeps `data` for the process's life.
    virtual void Load(SoundId sound, const SoundData& data) = 0;
    // Starts `sound` on `channel` (cutting what played there), at that volume (0 to 1) and
    // pitch (a playback-rate factor); a loop repeats until stopped.
    virtual void Play(int channel, SoundId sound, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
};

}  // namespace engine
