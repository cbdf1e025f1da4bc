/*
 * Stands in for an audio device by writing down the calls it gets, and can later turn them into
 * sound. Play, SetVolume, Stop, Pause and Resume go through Add, which stamps them with the
 * current frame and keeps them up to a fixed capacity. Effects reads the effects back from that
 * list, and Mix replays it over a set of simulated channels to produce the samples of a chosen
 * time window. Clear empties the list for a new recording.
 */
#include "platform/null/RecordingAudioBackend.h"

#include "engine/audio/MasterBus.h"

#include <cmath>

#include "engine/audio/Resampler.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace platform {

RecordingAudioBackend::RecordingAudioBackend(size_t capacity, int channels)
    : capacity_(capacity), channels_(channels) {
    // Add stops at this same capacity, so recording does not reallocate the list.
    calls_.reserve(capacity_);
}

void RecordingAudioBackend::Add(Kind kind, int channel, engine::SoundId sound, float volume,
                                float pitch, bool loop) {
    // When the list is full the newest calls are dropped and counted; the earliest ones stay.
    if (calls_.size() >= capacity_) {
        ++dropped_;
        return;
    }
    // Frame numbers come from the running engine; without one, calls are stamped with frame 0.
    const int64_t frame = engine::Engine::HasCurrent() ? engine::Time::FrameCount() : 0;
    calls_.push_back({kind, frame, channel, sound, volume, pitch, loop});
}

void RecordingAudioBackend::Play(int channel, engine::SoundId sound, float volume, float pitch,
                                 bool loop) {
    Add(Kind::Play, channel, sound, volume, pitch, loop);
}
void RecordingAudioBackend::SetVolume(int channel, float volume) {
    Add(Kind::SetVolume, channel, kNoSound, volume, 1, false);
}
void RecordingAudioBackend::Stop(int channel) {
    Add(Kind::Stop, channel, kNoSound, 0, 1, false);
}
void RecordingAudioBackend::Pause(int channel) {
    Add(Kind::Pause, channel, kNoSound, 0, 1, false);
}
void RecordingAudioBackend::Resume(int channel) {
    Add(Kind::Resume, channel, kNoSound, 0, 1, false);
}

void RecordingAudioBackend::Clear() {
    calls_.clear();
    dropped_ = 0;
}

std::vector<engine::SoundId> RecordingAudioBackend::Effects() const {
    std::vector<engine::SoundId> played;
    for (const Call& call : calls_) {
        // Loops are left out; a sound played twice is listed twice, in the order of the calls.
        if (call.kind == Kind::Play && !call.loop) played.push_back(call.sound);
    }
    return played;
}

std::vector<float> RecordingAudioBackend::Mix(int64_t fromFrame, double seconds) const {
    engine::SoundBank& bank = engine::SoundBank::Shared();
    bank.WaitForEffects();
    // Every loop it was asked to play, the on-demand ones included, heard whole.
    for (const Call& call : calls_) {
        if (call.kind == Kind::Play && call.loop) bank.WaitFor(call.sound);
    }
    struct Channel {
        const engine::SoundData* data = nullptr;
        double position = 0;
        float volume = 0;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };
    std::vector<Channel> channels(static_cast<size_t>(channels_));
    const auto total = static_cast<size_t>(seconds * engine::kAudioRate);
    std::vector<float> mix(total, 0.0f);
    const double samplesPerFrame = static_cast<double>(engine::kAudioRate) / 60.0;
    // Sample `at` on the mix's own clock, counted from frame 0.
    auto sampleOf = [&](int64_t frame) {
        // Frames count as 1/60 s, so frame 90 lies 1.5 s in. Working from frame 0 rather than
        // adding up steps keeps rounding from building up.
        return static_cast<int64_t>(frame * samplesPerFrame);
    };
    const int64_t start = sampleOf(fromFrame);

    auto render = [&](int64_t from, int64_t to) {
        for (Channel& channel : channels) {
            if (channel.data == nullptr || channel.paused) continue;
            const std::span<const int16_t> samples = channel.data->samples;
            for (int64_t s = from; s < to; ++s) {
                if (channel.loop && channel.position >= static_cast<double>(samples.size())) {
                    // Subtracting the length keeps the fraction: with 1000 samples and pitch 1.5,
                    // position 999 goes to 1000.5 and wraps to 0.5.
                    channel.position -= static_cast<double>(samples.size());
                }
                // The end of a sound that does not loop frees its channel. An empty loop ends here
                // too, as wrapping by 0 leaves it at its end.
                if (channel.position >= static_cast<double>(samples.size())) {
                    channel.data = nullptr;
                    break;
                }
                const int64_t at = s - start;
                // Samples outside the window are not written, but the position still advances, so
                // a sound begun before fromFrame is heard from the right place.
                if (at >= 0 && at < static_cast<int64_t>(total)) {
                    mix[static_cast<size_t>(at)] +=
                        engine::Resampler::At(samples, channel.position) / 32768.0f *
                        channel.volume;
                }
                channel.position += channel.pitch;
            }
        }
    };

    int64_t now = 0;
    for (const Call& call : calls_) {
        const int64_t at = sampleOf(call.frame);
        // The sound up to a call is rendered with the old channel state before the call changes
        // it. Calls of one frame have nothing rendered between them.
        if (at > now) {
            render(now, at);
            now = at;
        }
        if (call.channel < 0 || call.channel >= channels_) continue;
        Channel& channel = channels[static_cast<size_t>(call.channel)];
        switch (call.kind) {
            case Kind::Play:
                // A new sound replaces the whole channel state, so it starts from the beginning
                // and unpaused even on a paused channel.
                channel = {&bank.Data(call.sound), 0, call.volume, call.pitch, call.loop, false};
                break;
            case Kind::SetVolume:
                channel.volume = call.volume;
                break;
            case Kind::Stop:
                channel.data = nullptr;
                break;
            case Kind::Pause:
                // A paused channel is skipped by render and keeps its position, so Resume goes on
                // from there.
                channel.paused = true;
                break;
            case Kind::Resume:
                channel.paused = false;
                break;
        }
    }
    // Renders what is left of the window; if the calls already ran past its end, the range is
    // empty and nothing is added.
    render(now, start + static_cast<int64_t>(total));
    // The window's last stage, fresh at the window's start.
    engine::MasterBus master(engine::kAudioRate);
    master.Process(mix.data(), mix.size());
    return mix;
}

}  // namespace platform
