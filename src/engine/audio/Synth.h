#pragma once
// The game's own synthesiser: renders a score (band-limited oscillators, noise, FM, envelopes,
// pitch glides, a resonant filter, saturation, echo and reverb) into samples. Deterministic: a
// score always renders to the same samples.

#include <memory>
#include <vector>

#include "engine/audio/SynthScore.h"

namespace engine {

class Synth {
public:
    // length * kAudioRate samples, not normalised. Notes that run past the end of a loop wrap
    // to its start; those of a one-shot are cut there, with a short fade.
    static std::vector<float> Render(const SynthScore& score);

    // Adds one note into `dry` (and its sends into `echo` and `reverb`), from `startSample`,
    // wrapping round when `loop` is set.
    static void RenderNote(const SynthPatch& patch, const SynthNote& note, std::vector<float>& dry,
                           std::vector<float>& echo, std::vector<float>& reverb, bool loop,
                           unsigned noiseSeed);
};

// One score rendered a step at a time (a note, or a run of samples through an effect), for a
// platform with no thread to render on: the same samples as Synth::Render, which runs one to
// its end.
class SynthJob {
public:
    explicit SynthJob(SynthScore score);
    ~SynthJob();
    SynthJob(SynthJob&&) noexcept;
    SynthJob& operator=(SynthJob&&) noexcept;

    // One step, of a millisecond or so; true once the samples are done.
    bool Step();
    bool Done() const;
    // The samples, once done.
    std::vector<float> Take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
