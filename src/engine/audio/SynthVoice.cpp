// One note of one patch: oscillators, envelope, pitch and filter, sample by sample.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.283185307f;
// Pitch, vibrato and a moving cutoff are worked out once per block: cheap and smooth enough.
constexpr int kControlBlock = 16;
// Time constants are a fifth of the "fade to silence" times a patch gives (e^-5 is -43 dB).
constexpr float kFadeConstants = 5;
// The last samples of every note ramp to zero so that nothing is cut mid-wave.
constexpr int kTailFade = 96;

// The band-limiting correction of a saw or square step (polyBLEP).
float PolyBlep(float t, float dt) {
    // Just after a step, t / dt runs from 0 to 1 and the correction from -1 up to 0. At phase 0
    // the raw saw is -1, and subtracting -1 gives 0, the midpoint of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    // Just before a step, the correction rises from 0 to 1, so the saw also comes down to the
    // midpoint from this side. Phase must already be wrapped to 0..1 for either test to work.
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Wrap(float phase) {
    return phase - std::floor(phase);
}

// Xorshift generator scaled to -1..1. A state of 0 would reproduce itself for ever, so it has to
// start from another value.
struct Noise {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1;
    }
};

// A state-variable filter (trapezoidal, stable at any cutoff).
struct Filter {
    FilterKind kind = FilterKind::None;
    float k = 1.414f;
    float a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;

    // Reads k, so k must be set first. The limit of 19845 Hz stays below half the sample rate,
    // where the tangent shoots up. The integrators ic1 and ic2 are left alone, so a sweep can
    // retune in mid-note without a jump.
    void Tune(float cutoff) {
        const float limited = std::clamp(cutoff, 20.0f, 0.45f * kAudioRate);
        const float g = std::tan(3.14159265f * limited / kAudioRate);
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float v0) {
        if (kind == FilterKind::None) return v0;
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case FilterKind::LowPass:
                return v2;
            case FilterKind::BandPass:
                // v1 peaks at 1 / k at the cutoff, so multiplying by k holds the centre of the
                // band at unit gain.
                return v1 * k;
            case FilterKind::HighPass:
                return v0 - k * v1 - v2;
            case FilterKind::None:
                break;
        }
        return v0;
    }
};

struct Oscillator {
    float phase = 0;
    float modPhase = 0;

    // Returns the value at the current phase and then advances, so the caller must pass the dt of
    // the present pitch on each call.
    float Next(const SynthPatch& patch, float dt, float fmIndex, Noise& noise) {
        const float t = phase;
        float out = 0;
        switch (patch.wave) {
            case Wave::Sine:
                out = std::sin(kTwoPi * t);
                break;
            case Wave::Triangle:
                out = 1 - 4 * std::fabs(t - 0.5f);
                break;
            case Wave::Saw:
                out = 2 * t - 1 - PolyBlep(t, dt);
                break;
            case Wave::Square: {
                const float duty = std::clamp(patch.duty, 0.05f, 0.95f);
                out = t < duty ? 1.0f : -1.0f;
                out += PolyBlep(t, dt);
                // The falling edge is at t = duty, so the phase is shifted to read 0 there. With
                // duty 0.25 the levels become 1.5 and -0.5 after centring, which average to zero
                // over the cycle.
                out -= PolyBlep(Wrap(t + 1 - duty), dt);
                // A narrow pulse sits off centre; bring its average back to zero.
                out -= 2 * duty - 1;
                break;
            }
            case Wave::Noise:
                out = noise.Next();
                break;
            case Wave::Fm:
                out = std::sin(kTwoPi * t + fmIndex * std::sin(kTwoPi * modPhase));
                modPhase = Wrap(modPhase + dt * patch.fmRatio);
                break;
        }
        phase = Wrap(phase + dt);
        return out;
    }
};

// Turns a fade time into a multiplier per sample: 0.05 s is 2205 samples, giving about 0.9977. A
// time of zero or less gives 0, which drops to silence at the next sample.
float PerSample(float fadeSeconds) {
    if (fadeSeconds <= 0) return 0;
    return std::exp(-kFadeConstants / (fadeSeconds * kAudioRate));
}

}  // namespace

// Mixes by addition, so notes may overlap in any order. Positions are worked out from the size of
// `dry` alone; `echo` and `reverb` must be as long whenever the patch sends to them.
void Synth::RenderNote(const SynthPatch& patch, const SynthNote& note, std::vector<float>& dry,
                       std::vector<float>& echo, std::vector<float>& reverb, bool loop,
                       unsigned noiseSeed) {
    const int64_t size = static_cast<int64_t>(dry.size());
    // An empty buffer would make the wrap below divide by zero. The frequency test also drops
    // notes whose name NoteFrequency could not read, since those come back as 0.
    if (size == 0 || note.frequency <= 0 || note.duration < 0) return;
    const int64_t start = std::llround(static_cast<double>(note.start) * kAudioRate);
    const int64_t held = std::max<int64_t>(1, std::llround(note.duration * kAudioRate));
    // The release lasts at least kTailFade samples, so the final ramp never reaches into the held
    // part. A 0.1 s note with a 0.05 s release takes 4410 + 2205 = 6615 samples.
    const int64_t total =
        held + std::max<int64_t>(kTailFade, std::llround(patch.release * kAudioRate));
    const int64_t attack = std::max<int64_t>(1, std::llround(patch.attack * kAudioRate));

    Noise noise{noiseSeed * 2654435761u + 0x9e3779b9u};
    Oscillator main;
    Oscillator wide;
    // An offset start keeps the two oscillators from stepping together on the first sample.
    wide.phase = 0.37f;
    float subPhase = 0;
    Filter filter;
    filter.kind = patch.filter;
    filter.k = 1 / std::max(0.3f, patch.resonance);
    const bool sweep = patch.cutoffTo >= 0 && patch.cutoffTo != patch.cutoff;
    filter.Tune(patch.cutoff);

    const float decayStep = PerSample(patch.decay);
    const float releaseStep = PerSample(patch.release);
    const float sustain = std::clamp(patch.sustain, 0.0f, 1.0f);
    // The glide is linear in log pitch. From 2 to 1, the ratio starts at 2 and after one pitchTime
    // is 2^0.37, about 1.29. The floor keeps the logarithm finite.
    const float glideLog = std::log(std::max(1e-3f, patch.pitchFrom / patch.pitchTo));
    const float glideStep = std::exp(-1 / (std::max(1e-4f, patch.pitchTime) * kAudioRate));
    const float cutoffStep = std::exp(-1 / (std::max(1e-4f, patch.cutoffTime) * kAudioRate));
    const float detuneRatio = std::pow(2.0f, patch.detune / 1200);
    const float fmStep = std::exp(-1 / (std::max(1e-4f, patch.fmTime) * kAudioRate));
    // Scales the saturation so that an input of 1 still comes out as 1: with drive 1, tanh(2) is
    // 0.964 and the factor 1.037.
    const float driveNorm = patch.drive > 0 ? 1 / std::tanh(1 + patch.drive) : 1;
    const float level = patch.gain * note.velocity;

    float decay = 1;
    float release = 1;
    float levelAtOff = 0;
    float glide = 1;
    float cutoffGlide = 1;
    float fmGlide = 1;
    float dt = 0;
    float fmIndex = patch.fmIndex;
    for (int64_t i = 0; i < total; ++i) {
        // Also runs at i = 0, which sets dt before the oscillators first use it.
        if (i % kControlBlock == 0) {
            const float seconds = static_cast<float>(i) / kAudioRate;
            float ratio = patch.pitchTo * std::exp(glideLog * glide);
            if (patch.vibratoCents > 0 && seconds > patch.vibratoDelay) {
                const float depth = std::min(1.0f, (seconds - patch.vibratoDelay) * 4);
                ratio *= std::pow(2.0f, depth * patch.vibratoCents / 1200 *
                                            std::sin(kTwoPi * patch.vibratoHz * seconds));
            }
            // The cap keeps the pitch under half the sample rate and stops the two PolyBlep
            // windows of a step from overlapping.
            dt = std::min(0.45f, note.frequency * ratio / kAudioRate);
            if (sweep) {
                filter.Tune(patch.cutoffTo + (patch.cutoff - patch.cutoffTo) * cutoffGlide);
            }
            fmIndex = patch.fmIndexEnd + (patch.fmIndex - patch.fmIndexEnd) * fmGlide;
        }
        // These advance on every sample although they are read once per block, so their time
        // constants do not depend on the block size.
        glide *= glideStep;
        cutoffGlide *= cutoffStep;
        fmGlide *= fmStep;

        float env;
        if (i < held) {
            const float rise = i < attack ? static_cast<float>(i) / attack : 1.0f;
            if (i >= attack) decay *= decayStep;
            env = rise * (sustain + (1 - sustain) * decay);
            // Remembered on each held sample so that the release starts from the level actually
            // reached. A note let go halfway up its attack fades from about half, not from full
            // level.
            levelAtOff = env;
        } else {
            release *= releaseStep;
            env = levelAtOff * release;
        }
        const int64_t left = total - i;
        if (left < kTailFade) env *= static_cast<float>(left) / kTailFade;

        float sample = main.Next(patch, dt, fmIndex, noise);
        if (patch.detune != 0) {
            sample = 0.5f * (sample + wide.Next(patch, dt * detuneRatio, fmIndex, noise));
        }
        if (patch.sub > 0) {
            sample += patch.sub * std::sin(kTwoPi * subPhase);
            subPhase = Wrap(subPhase + dt * 0.5f);
        }
        if (patch.noise > 0) sample += patch.noise * noise.Next();
        // Filter and saturation come before the envelope, so the amount of distortion does not
        // change as the note fades or with its velocity.
        sample = filter.Process(sample);
        if (patch.drive > 0) sample = std::tanh(sample * (1 + patch.drive)) * driveNorm;
        sample *= env * level;

        int64_t at = start + i;
        if (loop) {
            // The second remainder handles negative positions: -1 in a buffer of 100 becomes 99.
            if (at >= size || at < 0) at = (at % size + size) % size;
        } else if (at >= size) {
            break;
        } else if (at < 0) {
            // Skipped only after the sample is computed, so phases, filter and envelope are
            // already right when the note enters the buffer.
            continue;
        }
        dry[at] += sample;
        if (patch.echo > 0) echo[at] += sample * patch.echo;
        if (patch.reverb > 0) reverb[at] += sample * patch.reverb;
    }
}

}  // namespace engine
