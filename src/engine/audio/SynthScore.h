#pragma once
// What the synthesiser renders: instruments (patches), the notes played on them, and the echo
// and reverb they are sent to. Every sound of the game, effect or music loop, is one score.

#include <cstdint>
#include <vector>

namespace engine {

// Every buffer the game makes and plays: mono, 16-bit, at this rate.
constexpr int kAudioRate = 44100;

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise, Fm };
enum class FilterKind : uint8_t { None, LowPass, HighPass, BandPass };

// One instrument. Times are seconds; "decay" and "release" are the times to fade to silence.
struct SynthPatch {
    Wave wave = Wave::Square;
    // Square: the share of the cycle spent high.
    float duty = 0.5f;
    // A second oscillator this many cents above the first, for width (pads, leads).
    float detune = 0;
    // A sine an octave below, and white noise, mixed in.
    float sub = 0;
    float noise = 0;
    // Fm: a sine whose phase a sine at `fmRatio` times the pitch modulates, by an index that
    // falls from `fmIndex` to `fmIndexEnd` over `fmTime` (bells, electric pianos).
    float fmRatio = 2;
    float fmIndex = 0;
    float fmIndexEnd = 0;
    float fmTime = 0.2f;

    float attack = 0.002f;
    float decay = 0.2f;
    float sustain = 0;
    float release = 0.05f;

    // The pitch starts at `pitchFrom` times the note and glides, exponentially, to `pitchTo`
    // times it; `pitchTime` is the glide's time constant.
    float pitchFrom = 1;
    float pitchTo = 1;
    float pitchTime = 0.05f;
    float vibratoHz = 0;
    float vibratoCents = 0;
    float vibratoDelay = 0;

    FilterKind filter = FilterKind::None;
    float cutoff = 8000;
    // Below 0: the cutoff stays where it starts.
    float cutoffTo = -1;
    float cutoffTime = 0.1f;
    float resonance = 0.707f;

    // Soft saturation: 0 is clean.
    float drive = 0;
    float gain = 1;
    // How much goes to the score's echo and reverb.
    float echo = 0;
    float reverb = 0;
};

struct SynthNote {
    float start = 0;
    // Until the release begins.
    float duration = 0.1f;
    float frequency = 440;
    float velocity = 1;
    int patch = 0;
};

struct SynthScore {
    float length = 0.1f;
    // A loop's tails (notes, echo, reverb) wrap round to its start, so it repeats seamlessly.
    bool loop = false;
    std::vector<SynthPatch> patches{};
    std::vector<SynthNote> notes{};
    float echoTime = 0.25f;
    float echoFeedback = 0.35f;
    // 0 to 1: how dark the repeats get.
    float echoDamping = 0.4f;
    float reverbSize = 0.7f;
    float reverbDamping = 0.5f;

    int AddPatch(const SynthPatch& patch) {
        patches.push_back(patch);
        return static_cast<int>(patches.size()) - 1;
    }
    void Add(int patch, float start, float duration, float frequency, float velocity = 1) {
        notes.push_back({start, duration, frequency, velocity, patch});
    }
};

// The frequency of a note by name and octave ("a4" is 440 Hz, "c#5", "eb3"); 0 for a text that
// names no note.
float NoteFrequency(const char* name);
// A semitone number from A4 to hertz.
float SemitonesFromA4(float semitones);

}  // namespace engine
