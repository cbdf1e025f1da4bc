#pragma once
// The sounds the engine renders and plays belong to the game: it names each by a SoundId (its
// place in the game's list) and, once before the first sound is made, hands over how each one
// plays and the score the synthesiser renders it from.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/SynthScore.h"

namespace engine {

// A sound by its index in the game's list.
enum class SoundId : uint8_t {};

constexpr int IndexOf(SoundId sound) {
    return static_cast<int>(sound);
}

struct SoundInfo {
    // Also the name of its WAV file.
    const char* name;
    // The rendered buffer's peak, of full scale.
    float peak;
    int maxVoices;
    // 0 (ambience) to 4 (must be heard): a sound may push out playing ones of lower rank.
    int priority;
    // Each play is tuned up or down by up to this many semitones, so repeats never drone.
    float jitter;
    bool music;
    // Rendered only once asked for (SoundBank::Request), not at the start: a loop that only
    // some levels play, so that the start stays quick and the loops unheard cost no memory.
    bool onDemand = false;
};

class SoundCatalogue {
public:
    // Room for the game's list: the mixer's tables are this long, so playing never allocates.
    static constexpr int kMaxSounds = 64;
    using ScoreOfFn = SynthScore (*)(SoundId sound);

    // The game's sounds in id order and the score of each. Before any sound is rendered; the
    // list must outlive the program.
    static void Install(std::span<const SoundInfo> sounds, ScoreOfFn scoreOf);
    static bool Installed();
    static int Count();
    static SynthScore ScoreOf(SoundId sound);
    // The loudest music loop's peak: two loops crossfading are never louder than one.
    static float MusicPeak();
};

// Only for an id of the installed list.
const SoundInfo& InfoOf(SoundId sound);
inline const char* NameOf(SoundId sound) {
    return InfoOf(sound).name;
}
std::optional<SoundId> SoundNamed(std::string_view name);

}  // namespace engine
