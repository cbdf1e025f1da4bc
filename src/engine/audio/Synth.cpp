#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace engine {
namespace {

// One-shots fade out over their last few milliseconds: a recipe's length is where it ends.
constexpr int kEndFade = 220;

// A feedback delay whose repeats darken.
class Echo {
public:
    Echo(float seconds, float feedback, float damping)
        : line_(std::max<size_t>(1, static_cast<size_t>(seconds * kAudioRate))),
          feedback_(std::clamp(feedback, 0.0f, 0.95f)),
          damping_(std::clamp(damping, 0.0f, 0.99f)) {}

    float Process(float in) {
        const float out = line_[at_];
        low_ = out + damping_ * (low_ - out);
        line_[at_] = in + low_ * feedback_;
        if (++at_ == line_.size()) at_ = 0;
        return out;
    }

private:
    std::vector<float> line_;
    float feedback_;
    float damping_;
    float low_ = 0;
    size_t at_ = 0;
};

// A small room: parallel damped combs into series all-passes (the classic Schroeder design with
// Freeverb's tunings).
class Reverb {
public:
    Reverb(float size, float damping) {
        constexpr std::array<int, 4> kCombs{1116, 1188, 1277, 1356};
        constexpr std::array<int, 2> kAllPasses{556, 441};
        feedback_ = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
        damping_ = std::clamp(damping, 0.0f, 0.99f);
        for (int length : kCombs) combs_.push_back({std::vector<float>(length), 0, 0});
        for (int length : kAllPasses) allPasses_.push_back({std::vector<float>(length), 0, 0});
    }

    float Process(float in) {
        float out = 0;
        for (Line& comb : combs_) {
            const float delayed = comb.buffer[comb.at];
            comb.state = delayed + damping_ * (comb.state - delayed);
            comb.buffer[comb.at] = in + comb.state * feedback_;
            if (++comb.at == comb.buffer.size()) comb.at = 0;
            out += delayed;
        }
        out *= 0.25f;
        for (Line& pass : allPasses_) {
            const float delayed = pass.buffer[pass.at];
            pass.buffer[pass.at] = out + delayed * 0.5f;
            if (++pass.at == pass.buffer.size()) pass.at = 0;
            out = delayed - out;
        }
        return out;
    }

private:
    struct Line {
        std::vector<float> buffer;
        size_t at;
        float state;
    };
    std::vector<Line> combs_;
    std::vector<Line> allPasses_;
    float feedback_;
    float damping_;
};

// Takes out what sits below hearing (a drifting offset wastes headroom and thumps on start).
class DcBlocker {
public:
    float Process(float in) {
        const float out = in - last_ + 0.9985f * state_;
        last_ = in;
        state_ = out;
        return out;
    }

private:
    float last_ = 0;
    float state_ = 0;
};

bool AnySend(const std::vector<float>& bus) {
    return std::any_of(bus.begin(), bus.end(), [](float v) { return v != 0; });
}

// Samples an effect pass takes in one step: a millisecond or so of work.
constexpr size_t kStepSamples = 4096;

}  // namespace

// The render as a sequence of stages, each done a note or a run of samples at a time. An effect
// over a loop goes round twice and keeps the second round, so the effect's tail from the loop's
// end is already sounding at its start.
struct SynthJob::State {
    enum class Stage { Notes, Echo, Reverb, Centre, Done };

    explicit State(SynthScore s)
        : score(std::move(s)),
          size(static_cast<size_t>(std::max<int64_t>(1, std::llround(score.length * kAudioRate)))),
          dry(size, 0.0f),
          echo(size, 0.0f),
          reverb(size, 0.0f) {}

    // One pass of `effect` over `bus`, each processed sample handed to `put` (none on the
    // warming round), from `at`. Each sample is read before it is put, so `put` may write into
    // the bus itself: a minute of music keeps no second copy of itself.
    template <class Effect, class Put>
    bool Pass(Effect& effect, const std::vector<float>& bus, Put put) {
        const bool warming = score.loop && round == 0;
        const size_t end = std::min(size, at + kStepSamples);
        for (; at < end; ++at) {
            const float processed = effect.Process(bus[at]);
            if (!warming) put(at, processed);
        }
        if (at < size) return false;
        at = 0;
        if (warming) {
            round = 1;
            return false;
        }
        round = 0;
        return true;
    }

    void Next(Stage following) {
        stage = following;
        at = 0;
        round = 0;
    }

    bool Step() {
        switch (stage) {
            case Stage::Notes:
                if (note < score.notes.size()) {
                    const SynthNote& n = score.notes[note++];
                    if (n.patch >= 0 && n.patch < static_cast<int>(score.patches.size())) {
                        Synth::RenderNote(score.patches[n.patch], n, dry, echo, reverb, score.loop,
                                          seed++);
                    }
                    return false;
                }
                if (AnySend(echo)) {
                    echoEffect.emplace(score.echoTime, score.echoFeedback, score.echoDamping);
                    Next(Stage::Echo);
                } else {
                    Next(Stage::Reverb);
                }
                return false;
            case Stage::Echo:
                // The repeats get a little room too, so they sit behind the dry sound.
                if (!Pass(*echoEffect, echo, [this](size_t i, float repeat) {
                        dry[i] += repeat;
                        reverb[i] += repeat * 0.3f;
                    }))
                    return false;
                echo = {};
                Next(Stage::Reverb);
                return false;
            case Stage::Reverb:
                if (!reverbEffect) {
                    if (!AnySend(reverb)) {
                        Next(Stage::Centre);
                        return false;
                    }
                    reverbEffect.emplace(score.reverbSize, score.reverbDamping);
                }
                if (!Pass(*reverbEffect, reverb, [this](size_t i, float wet) { dry[i] += wet; }))
                    return false;
                reverb = {};
                Next(Stage::Centre);
                return false;
            case Stage::Centre:
                if (!Pass(blocker, dry, [this](size_t i, float centred) { dry[i] = centred; }))
                    return false;
                if (!score.loop) {
                    const size_t fade = std::min<size_t>(kEndFade, size);
                    for (size_t i = 0; i < fade; ++i) {
                        dry[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
                    }
                }
                Next(Stage::Done);
                return true;
            case Stage::Done:
                return true;
        }
        return true;
    }

    SynthScore score;
    size_t size;
    std::vector<float> dry;
    std::vector<float> echo;
    std::vector<float> reverb;
    std::optional<Echo> echoEffect;
    std::optional<Reverb> reverbEffect;
    DcBlocker blocker;
    Stage stage = Stage::Notes;
    size_t note = 0;
    unsigned seed = 1;
    size_t at = 0;
    int round = 0;
};

SynthJob::SynthJob(SynthScore score) : state_(std::make_unique<State>(std::move(score))) {}

SynthJob::~SynthJob() = default;
SynthJob::SynthJob(SynthJob&&) noexcept = default;
SynthJob& SynthJob::operator=(SynthJob&&) noexcept = default;

bool SynthJob::Step() {
    return state_->Step();
}

bool SynthJob::Done() const {
    return state_->stage == State::Stage::Done;
}

std::vector<float> SynthJob::Take() {
    return std::move(state_->dry);
}

std::vector<float> Synth::Render(const SynthScore& score) {
    SynthJob job(score);
    while (!job.Step()) {
    }
    return job.Take();
}

float SemitonesFromA4(float semitones) {
    return 440.0f * std::pow(2.0f, semitones / 12.0f);
}

float NoteFrequency(const char* name) {
    if (name == nullptr) return 0;
    constexpr int kFromA[] = {0, 2, -9, -7, -5, -4, -2};  // a b c d e f g
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') return 0;
    int semitones = kFromA[letter - 'a'];
    const char* rest = name + 1;
    if (*rest == '#') {
        ++semitones;
        ++rest;
    } else if (*rest == 'b') {
        --semitones;
        ++rest;
    }
    if (!std::isdigit(static_cast<unsigned char>(*rest)) || rest[1] != '\0') return 0;
    const int octave = *rest - '0';
    return SemitonesFromA4(static_cast<float>(semitones + 12 * (octave - 4)));
}

}  // namespace engine
