/*
 * Plays sounds on SDL_mixer's channels and passes the mixed sum through the master bus. Load
 * points a chunk at the caller's samples, and Play starts that chunk directly or first resamples
 * it into the channel's own buffer. Calls come in on the game's side while the mixer reads the
 * same buffers on SDL's audio thread, so a channel is halted before its buffer is rewritten.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Resampler.h"
#include "engine/audio/SynthScore.h"

namespace platform {
namespace {

// Maps 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.3 gives 38.4, so 38; 1.7 is
// clamped to 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts to whatever the device takes.
    if (Mix_OpenAudioDevice(engine::kAudioRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        // The message is copied before the subsystem is shut down, which balances the successful
        // start above.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The mixer's sum, before it reaches the device: the master bus's gain and limiter.
    Mix_SetPostMix(
        [](void* self, Uint8* stream, int bytes) {
            static_cast<SdlAudioBackend*>(self)->master_.Process(
                reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
        },
        backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend() {
    // 1.5 s at 44100 Hz is 66150 samples. Each chunk keeps a raw pointer into its vector, so the
    // vector must not be reallocated afterwards.
    const auto capacity = static_cast<size_t>(kPitchedSeconds * engine::kAudioRate);
    for (Scratch& scratch : scratch_) {
        scratch.samples.assign(capacity, 0);
        scratch.chunk.abuf = reinterpret_cast<Uint8*>(scratch.samples.data());
        scratch.chunk.volume = MIX_MAX_VOLUME;
    }
}

SdlAudioBackend::~SdlAudioBackend() {
    // The callback holds a pointer to this object, so it is unhooked before anything is torn down.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Load(engine::SoundId sound, const engine::SoundData& data) {
    Loaded& loaded = sounds_[static_cast<size_t>(sound)];
    // The bank's samples play in place; the chunk only points at them.
    loaded.data = &data;
    // Zero tells SDL_mixer that it does not own the buffer. The caller's data must outlive its
    // playing.
    loaded.chunk.allocated = 0;
    loaded.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(data.samples.data()));
    loaded.chunk.alen = static_cast<Uint32>(data.samples.size() * sizeof(int16_t));
    loaded.chunk.volume = MIX_MAX_VOLUME;
}

void SdlAudioBackend::Play(int channel, engine::SoundId sound, float volume, float pitch,
                           bool loop) {
    Loaded& loaded = sounds_[static_cast<size_t>(sound)];
    if (!Valid(channel) || loaded.data == nullptr) return;
    // Halting first: once it returns the mixer no longer reads this channel's buffer.
    Mix_HaltChannel(channel);
    // A loop takes this path whatever its pitch, since the scratch buffer holds only a short,
    // finished effect; -1 repeats it until it is halted.
    if (pitch == 1 || loop) {
        Mix_Volume(channel, MixerVolume(volume));
        Mix_PlayChannel(channel, &loaded.chunk, loop ? -1 : 0);
        return;
    }
    Scratch& scratch = scratch_[static_cast<size_t>(channel)];
    const size_t written = engine::Resampler::Write(
        loaded.data->samples, pitch, std::clamp(volume, 0.0f, 1.0f), scratch.samples);
    scratch.chunk.alen = static_cast<Uint32>(written * sizeof(int16_t));
    // The volume already went to the resampler. Full volume here avoids applying it twice and
    // clears what an earlier sound left on the channel.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_PlayChannel(channel, &scratch.chunk, 0);
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
    if (Valid(channel)) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioBackend::Stop(int channel) {
    if (Valid(channel)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::Pause(int channel) {
    if (Valid(channel)) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(int channel) {
    if (Valid(channel)) Mix_Resume(channel);
}

}  // namespace platform
