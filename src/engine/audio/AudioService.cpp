/*
 * Decides which sound plays on which channel and how loud, from its own record of the mix: the
 * backend is not asked what is playing. Play turns an effect into a voice in a fixed order:
 * refuse, trim copies, measure against the ceiling, make room, take a channel. The music calls
 * only store a wish, which UpdateMusic turns into fades on two slots, once at the call with zero
 * seconds and again from each frame's Update. The frame hook ages the voices, and the level
 * estimates rest on those ages.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Music volumes are sent to the backend only when they move by more than this.
constexpr float kVolumeStep = 0.004f;
// How fast the paused game's music ducks and comes back (level per second).
constexpr float kDuckRate = 3;

// NaN and both infinities give 0, so a bad volume is silence; std::clamp alone would let NaN
// through.
float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// Lands on the target without overshooting: 0.9 toward 1 by 0.3 gives 1. A step of 0 changes
// nothing, which the zero-second updates rely on.
float MoveToward(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

}  // namespace

// Real time, not game time, so fades and voice ages keep pace with the device when the game's
// clock is slowed or stopped.
AudioService::AudioService(Engine& engine) : engine_(engine) {
    hookId_ = engine_.AddHook(FramePhase::Input, [this] { Update(Time::UnscaledDeltaTime()); });
}

// The hook captures this object, so it goes first; the backend is then told to stop what still
// plays.
AudioService::~AudioService() {
    engine_.RemoveHook(hookId_);
    Install(nullptr);
}

AudioService& AudioService::Current() {
    return Engine::Current().Service<AudioService>();
}

// Silences the old backend before letting go of it and forgets what was loaded, since a new one
// has no samples yet. The wanted music survives the change, so the last UpdateMusic can start it
// on the new backend.
void AudioService::Install(AudioBackend* backend) {
    if (backend_ != nullptr) {
        StopAllVoices();
        for (int slot = 0; slot < kMusicChannels; ++slot) {
            if (music_[slot].active) backend_->Stop(slot);
            music_[slot] = {};
        }
    }
    backend_ = backend;
    voices_.clear();
    std::fill(std::begin(loaded_), std::end(loaded_), false);
    loadedCount_ = 0;
    if (backend_ == nullptr) return;
    // The first two channels belong to the music: of 16, the voices get 14, on channels 2 to 15. A
    // backend with two or fewer gets no voices, and Play then returns false.
    voices_.resize(static_cast<size_t>(std::max(0, backend_->Channels() - kMusicChannels)));
    SoundBank& bank = SoundBank::Shared();
    // A recorder must hear the same in every run, so it waits for the effects; a device plays
    // each one from when it is ready. A recorder plays no music: its loops are rendered only
    // if a recording is mixed.
    bank.Prepare(backend_->WantsSamples());
    if (!backend_->WantsSamples()) bank.WaitForEffects();
    LoadReady();
    UpdateMusic(0);
}

void AudioService::LoadReady() {
    // Runs with every music update, so it must cost nothing once all sounds are handed over. A
    // loop rendered on demand keeps the scan going until it has been requested and is ready.
    if (loadedCount_ == SoundCatalogue::Count()) return;
    const SoundBank& bank = SoundBank::Shared();
    for (int i = 0; i < SoundCatalogue::Count(); ++i) {
        const auto sound = static_cast<SoundId>(i);
        if (loaded_[i] || !bank.Ready(sound)) continue;
        backend_->Load(sound, bank.Data(sound));
        loaded_[i] = true;
        ++loadedCount_;
    }
    // Once a process: every engine shares the bank.
    static bool reported = false;
    if (!reported && bank.EffectsMilliseconds() > 0) {
        reported = true;
        char line[96];
        std::snprintf(line, sizeof line,
                      "Sound effects ready, rendered in %.0f ms in the background",
                      bank.EffectsMilliseconds());
        Log::Info(line);
    }
}

// The refusals up to the volume check come before any voice is touched. A sound not yet loaded is
// dropped, not queued, as it would come too late for its event.
bool AudioService::Play(SoundId sound, const PlayOptions& options) {
    const SoundInfo& info = InfoOf(sound);
    if (backend_ == nullptr || info.music || !effectsOn_ || muted_) return false;
    if (options.group == SoundGroup::Field && fieldPaused_) return false;
    if (!loaded_[static_cast<size_t>(sound)]) return false;
    const SoundBank& bank = SoundBank::Shared();
    const float volume = Clamp01(options.volume) * effectsVolume_;
    if (volume <= 0) return false;

    // One copy a frame: two muzzles firing together are one shot to the ear, only louder.
    const int64_t frame = Time::FrameCount();
    int copies = 0;
    int oldestCopy = -1;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        const Voice& voice = voices_[i];
        if (!voice.active || voice.sound != sound) continue;
        // The first copy's volume, pitch and group stand; the options of this call are ignored.
        if (voice.frame == frame) return true;
        ++copies;
        if (oldestCopy < 0 || voice.order < voices_[oldestCopy].order) oldestCopy = i;
    }
    // Cut before Fit measures the mix, so the old copy's level no longer counts against the new
    // one.
    if (copies >= info.maxVoices && oldestCopy >= 0) StopVoice(oldestCopy);

    float pitch = std::isfinite(options.pitch) ? std::clamp(options.pitch, 0.25f, 4.0f) : 1.0f;
    if (options.vary && info.jitter > 0) {
        // Jitter is in semitones, twelve to the octave: 0.8 gives a factor between about 0.955 and
        // 1.047.
        pitch *= std::exp2(random_.Range(-info.jitter, info.jitter) / 12.0f);
    }

    float share = Fit(sound, volume, pitch);
    // Gives up one voice of strictly lower priority at a time and measures again, so no more are
    // cut than needed. It ends when the sound fits or no lesser voice is left.
    while (share < 1) {
        const int weaker = Weakest(info.priority, false);
        if (weaker < 0) break;
        StopVoice(weaker);
        share = Fit(sound, volume, pitch);
    }
    if (share < kLeastShare) return false;

    int slot = -1;
    for (int i = 0; i < static_cast<int>(voices_.size()) && slot < 0; ++i) {
        if (!voices_[i].active) slot = i;
    }
    // With every channel taken, a voice of equal priority may go too, unlike in the loop above. If
    // all of them outrank the new sound, it is left out.
    if (slot < 0) slot = Weakest(info.priority, true);
    if (slot < 0) return false;
    if (voices_[slot].active) StopVoice(slot);

    Voice& voice = voices_[slot];
    voice.active = true;
    voice.sound = sound;
    voice.group = options.group;
    voice.volume = volume * std::min(1.0f, share);
    voice.pitch = pitch;
    voice.elapsed = 0;
    // The pitch is a playback rate, so a one-second sound at pitch 2 lasts half a second.
    voice.length = bank.Data(sound).Seconds() / pitch;
    voice.frame = frame;
    voice.order = nextOrder_++;
    backend_->Play(VoiceChannel(slot), sound, voice.volume, pitch, false);
    return true;
}

float AudioService::Fit(SoundId sound, float volume, float pitch) const {
    const SoundData& data = SoundBank::Shared().Data(sound);
    float share = 1;
    // A block covers 0.01 s at normal pitch; at pitch 2 it passes in 0.005 s.
    const double blockSeconds = 0.01 / pitch;
    for (size_t block = 0; block < data.envelope.size(); ++block) {
        const float level = data.envelope[block] * volume;
        if (level <= 0) continue;
        const float room = kCeiling - LevelIn(static_cast<double>(block) * blockSeconds);
        share = std::min(share, std::max(0.0f, room) / level);
        if (share <= 0) break;
    }
    return share;
}

// Adds up the levels as if all peaks met at once, so it is an upper bound and not a measurement.
float AudioService::LevelIn(double ahead) const {
    float level = MusicBound();
    const SoundBank& bank = SoundBank::Shared();
    for (const Voice& voice : voices_) {
        if (!voice.active) continue;
        // A held voice is silent; when it goes on, what plays then makes room for it.
        if (voice.group == SoundGroup::Field && fieldPaused_) continue;
        // Elapsed and ahead are real seconds; multiplying by the pitch gives the place within the
        // sound's own data.
        level +=
            bank.Data(voice.sound).LevelAt((voice.elapsed + ahead) * voice.pitch) * voice.volume;
    }
    return level;
}

// Reserves the music's full level even during a fade, a duck or the wait for a wanted loop, so
// music that rises later still has its room. A peak of 0.36 at volume 0.8 reserves 0.288.
float AudioService::MusicBound() const {
    bool playing = false;
    for (const MusicSlot& slot : music_) playing = playing || slot.active;
    if (!playing && !wantedMusic_) return 0;
    // Crossfades are linear, so two loops together are never louder than one at full level.
    return musicOn_ && !muted_ ? SoundCatalogue::MusicPeak() * musicVolume_ : 0.0f;
}

// The lowest priority goes first, and among equals the one started earliest, by start order.
int AudioService::Weakest(int priority, bool orEqual) const {
    int found = -1;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        const Voice& voice = voices_[i];
        if (!voice.active) continue;
        const int rank = InfoOf(voice.sound).priority;
        if (rank > priority || (rank == priority && !orEqual)) continue;
        if (found < 0) {
            found = i;
            continue;
        }
        const int foundRank = InfoOf(voices_[found].sound).priority;
        if (rank < foundRank || (rank == foundRank && voice.order < voices_[found].order)) {
            found = i;
        }
    }
    return found;
}

void AudioService::StopVoice(int voice) {
    if (!voices_[voice].active) return;
    voices_[voice].active = false;
    if (backend_ != nullptr) backend_->Stop(VoiceChannel(voice));
}

void AudioService::StopAllVoices() {
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) StopVoice(i);
}

int AudioService::PlayingVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioService::PrepareMusic(SoundId loop) {
    // Only a device plays the samples; a recorder's loops are rendered if a recording is mixed.
    if (backend_ != nullptr && backend_->WantsSamples() && InfoOf(loop).music)
        SoundBank::Shared().Request(loop);
}

// Any id that is not a loop leaves the current wish alone. Asking for the loop already playing
// only moves its level and does not restart it.
void AudioService::PlayMusic(SoundId loop, float level, double after) {
    if (!InfoOf(loop).music) return;
    PrepareMusic(loop);
    wantedMusic_ = loop;
    wantedLevel_ = std::clamp(level, 0.0f, 1.0f);
    // During this wait nothing counts as wanted, so the loop now playing fades out meanwhile.
    wantedAfter_ = std::max(after, 0.0);
    UpdateMusic(0);
}

// Only turns the targets to 0; the fade itself runs in the following frames.
void AudioService::StopMusic() {
    wantedMusic_.reset();
    wantedAfter_ = 0;
    UpdateMusic(0);
}

// A loop fading out does not count, but a muted one does, since muting leaves its target alone.
std::optional<SoundId> AudioService::AudibleMusic() const {
    for (const MusicSlot& slot : music_) {
        if (slot.active && slot.target > 0) return slot.sound;
    }
    return std::nullopt;
}

void AudioService::SetEffectsOn(bool on) {
    effectsOn_ = on;
    if (!on) StopAllVoices();
}

// Off is silent at once because the gain drops to 0, while the slot fades out and is then freed.
// The wish is kept, so switching on again brings the loop back.
void AudioService::SetMusicOn(bool on) {
    musicOn_ = on;
    UpdateMusic(0);
}

// Applies to sounds started from now on; voices already playing keep their volume.
void AudioService::SetEffectsVolume(float volume) {
    effectsVolume_ = Clamp01(volume);
}

void AudioService::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
    UpdateMusic(0);
}

// Effects are cut for good, but the loop runs on at volume 0 and so keeps its place.
void AudioService::SetMuted(bool muted) {
    muted_ = muted;
    if (muted) StopAllVoices();
    UpdateMusic(0);
}

void AudioService::SetFieldPaused(bool paused) {
    if (paused == fieldPaused_) return;
    fieldPaused_ = paused;
    if (backend_ == nullptr) return;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        if (!voices_[i].active || voices_[i].group != SoundGroup::Field) continue;
        if (paused) {
            backend_->Pause(VoiceChannel(i));
        } else {
            backend_->Resume(VoiceChannel(i));
        }
    }
}

// Only the music channels are held; effects already playing run to their end.
void AudioService::SetAway(bool away) {
    if (away == away_) return;
    away_ = away;
    if (backend_ == nullptr) return;
    for (int slot = 0; slot < kMusicChannels; ++slot) {
        if (!music_[slot].active) continue;
        if (away) {
            backend_->Pause(slot);
        } else {
            backend_->Resume(slot);
        }
    }
}

void AudioService::Update(double seconds) {
    if (backend_ == nullptr) return;
    // Where no thread renders the sounds, this frame renders its share of them.
    SoundBank::Shared().RenderSlice(SoundBank::kSliceSeconds);
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        Voice& voice = voices_[i];
        if (!voice.active) continue;
        if (voice.group == SoundGroup::Field && fieldPaused_) continue;
        voice.elapsed += seconds;
        // Ended on the device by now: the channel is free without a call.
        if (voice.elapsed >= voice.length) voice.active = false;
    }
    // Zero seconds while away freezes the fades and the wait before a loop, in step with the
    // paused channels.
    UpdateMusic(away_ ? 0 : seconds);
}

float AudioService::MusicGain() const {
    return musicOn_ && !muted_ ? musicVolume_ * duck_ : 0.0f;
}

// The order matters: samples that have just arrived are loaded first so that their loop can start,
// and targets are set before the levels move toward them.
void AudioService::UpdateMusic(double seconds) {
    if (backend_ == nullptr) return;
    LoadReady();
    duck_ = MoveToward(duck_, fieldPaused_ ? kPausedMusic : 1.0f,
                       static_cast<float>(seconds) * kDuckRate);
    if (wantedAfter_ > 0) wantedAfter_ = std::max(0.0, wantedAfter_ - seconds);
    StartWantedMusic();
    // A full fade takes 1.5 s; a frame of 0.015 s moves the level by 0.01.
    const float step = static_cast<float>(seconds / kCrossfadeSeconds);
    for (int slot = 0; slot < kMusicChannels; ++slot) {
        MusicSlot& music = music_[slot];
        if (!music.active) continue;
        music.level = MoveToward(music.level, music.target, step);
        // Both must be 0: a loop just starting its fade-in also has level 0, but a target above
        // it.
        if (music.level <= 0 && music.target <= 0) {
            backend_->Stop(slot);
            music = {};
            continue;
        }
        const float volume = music.level * MusicGain();
        // The second test sends the last small step to silence, such as 0.003 to 0, which the
        // threshold would hold back.
        if (std::fabs(volume - music.sent) > kVolumeStep || (volume == 0 && music.sent != 0)) {
            backend_->SetVolume(slot, volume);
            music.sent = volume;
        }
    }
}

void AudioService::StartWantedMusic() {
    const bool want = wantedMusic_.has_value() && musicOn_ && wantedAfter_ <= 0;
    int playing = -1;
    for (int slot = 0; slot < kMusicChannels; ++slot) {
        MusicSlot& music = music_[slot];
        if (!music.active) continue;
        // A loop that was fading out is picked up again from its present level instead of starting
        // over.
        if (want && music.sound == *wantedMusic_) {
            playing = slot;
            music.target = wantedLevel_;
        } else {
            music.target = 0;
        }
    }
    if (!want || playing >= 0) return;
    const SoundId loop = *wantedMusic_;
    // A recorder plays whatever it is asked; a real backend waits for the samples.
    if (backend_->WantsSamples() && !loaded_[static_cast<size_t>(loop)]) return;
    int slot = music_[0].active ? (music_[1].active ? -1 : 1) : 0;
    if (slot < 0) {
        // Both busy: the quieter one makes way.
        slot = music_[0].level <= music_[1].level ? 0 : 1;
        backend_->Stop(slot);
    }
    MusicSlot& music = music_[slot];
    music = {true, loop, 0, wantedLevel_, 0};
    // Nothing audible yet: come in at once rather than fading up from silence on a long ramp.
    const bool alone = !music_[1 - slot].active;
    if (alone) music.level = wantedLevel_;
    const float volume = music.level * MusicGain();
    backend_->Play(slot, loop, volume, 1, true);
    music.sent = volume;
    // Play sets the channel running, so it is held here until SetAway(false) resumes it.
    if (away_) backend_->Pause(slot);
}

}  // namespace engine
