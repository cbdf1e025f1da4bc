#pragma once
// The game's sound, one per engine: plays a named sound at a volume and pitch on a free channel,
// caps how many copies of one sound play at once, varies the pitch of repeats slightly, and keeps
// the sum of everything that plays below full scale (a sound that would push it over takes the
// place of quieter, lesser ones, plays softer, or is left out). Music loops crossfade on two
// channels of their own. The interface's sounds go on while the game is paused; the field's
// pause with it. Nothing here allocates once a backend is installed.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundCatalogue.h"
#include "engine/core/Random.h"

namespace engine {

class Engine;

enum class SoundGroup : uint8_t { Interface, Field };

struct PlayOptions {
    float volume = 1;
    // A playback-rate factor: 2 is an octave up.
    float pitch = 1;
    SoundGroup group = SoundGroup::Interface;
    // Off for sounds whose pitch carries meaning (a streak of coins).
    bool vary = true;
};

class AudioService {
public:
    static constexpr int kMusicChannels = 2;
    // The mix's budget, of full scale.
    static constexpr float kCeiling = 0.97f;
    static constexpr float kCrossfadeSeconds = 1.5f;
    // A sound that would play at less than this share of its volume is left out instead.
    static constexpr float kLeastShare = 0.4f;
    // The music's level while the game is paused.
    static constexpr float kPausedMusic = 0.45f;

    explicit AudioService(Engine& engine);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    static AudioService& Current();

    // Renders the effects (if no engine did yet) and hands them to the backend; the music
    // follows when it is ready. Null uninstalls. The backend must outlive the engine.
    void Install(AudioBackend* backend);
    AudioBackend* Backend() const { return backend_; }

    // True when it plays (or a copy started this same frame already does).
    bool Play(SoundId sound, const PlayOptions& options = {});
    // Crossfades to the loop (at once when nothing plays); it starts as soon as it is rendered.
    // `level` (0 to 1) plays it softer, as a bed under something else; `after` real seconds of
    // silence come first (a sting's time).
    void PlayMusic(SoundId loop, float level = 1, double after = 0);
    void StopMusic();
    // Has an on-demand loop rendered ahead of its PlayMusic, so that it starts at once.
    void PrepareMusic(SoundId loop);
    std::optional<SoundId> WantedMusic() const { return wantedMusic_; }

    void SetEffectsOn(bool on);
    void SetMusicOn(bool on);
    // 0 to 1.
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    bool EffectsOn() const { return effectsOn_; }
    bool MusicOn() const { return musicOn_; }
    float EffectsVolume() const { return effectsVolume_; }
    float MusicVolume() const { return musicVolume_; }
    // Silences everything at once, keeping the music's place.
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }
    // The game is paused: the field's sounds hold, the music goes quieter.
    void SetFieldPaused(bool paused);
    bool FieldPaused() const { return fieldPaused_; }
    // The window lost focus or was minimised: the music holds.
    void SetAway(bool away);
    bool Away() const { return away_; }

    // The budget's bound on the mix right now, of full scale.
    float Level() const { return LevelIn(0); }
    int PlayingVoices() const;
    // The loop audible now (fading in or fully in), if any.
    std::optional<SoundId> AudibleMusic() const;

    // Once a frame, with the frame's real time: voices end, fades move, music arrives.
    void Update(double seconds);

private:
    struct Voice {
        bool active = false;
        SoundId sound{};
        SoundGroup group = SoundGroup::Interface;
        float volume = 0;
        float pitch = 1;
        double elapsed = 0;
        double length = 0;
        int64_t frame = -1;
        uint64_t order = 0;
    };
    struct MusicSlot {
        bool active = false;
        SoundId sound{};
        float level = 0;
        float target = 0;
        float sent = -1;
    };

    int VoiceChannel(int voice) const { return kMusicChannels + voice; }
    float MusicBound() const;
    // The bound of everything playing, `ahead` seconds from now.
    float LevelIn(double ahead) const;
    // The largest share (up to 1) of `volume` at which `sound` fits the budget.
    float Fit(SoundId sound, float volume, float pitch) const;
    void StopVoice(int voice);
    void StopAllVoices();
    // The oldest playing voice of lower rank than `priority` (or equal, when `orEqual`), or -1.
    int Weakest(int priority, bool orEqual) const;
    void LoadReady();
    void UpdateMusic(double seconds);
    void StartWantedMusic();
    float MusicGain() const;

    Engine& engine_;
    int hookId_ = 0;
    AudioBackend* backend_ = nullptr;
    std::vector<Voice> voices_;
    MusicSlot music_[kMusicChannels];
    std::optional<SoundId> wantedMusic_;
    float wantedLevel_ = 1;
    double wantedAfter_ = 0;
    // Handed to the backend: every sound as soon as the bank has it.
    bool loaded_[SoundCatalogue::kMaxSounds] = {};
    int loadedCount_ = 0;
    Random random_{0x50f7'a0d1'0ULL};
    uint64_t nextOrder_ = 1;
    bool effectsOn_ = true;
    bool musicOn_ = true;
    float effectsVolume_ = 1;
    float musicVolume_ = 0.8f;
    bool muted_ = false;
    bool fieldPaused_ = false;
    bool away_ = false;
    float duck_ = 1;
};

}  // namespace engine
