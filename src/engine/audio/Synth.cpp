#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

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

// Runs an effect over the bus into `out`. A loop goes round twice and keeps the second round,
// so the effect's tail from the loop's end is already sounding at its start.
template <class Effect>
void Apply(Effect effect, const std::vector<float>& bus, std::vector<float>& out, bool loop) {
    if (loop) {
        for (float sample : bus) effect.Process(sample);
    }
    for (size_t i = 0; i < bus.size(); ++i) out[i] += effect.Process(bus[i]);
}

}  // namespace

std::vector<float> Synth::Render(const SynthScore& score) {
    const size_t size =
        static_cast<size_t>(std::max<int64_t>(1, std::llround(score.length * kAudioRate)));
    std::vector<float> dry(size, 0.0f);
    std::vector<float> echo(size, 0.0f);
    std::vector<float> reverb(size, 0.0f);
    unsigned seed = 1;
    for (const SynthNote& note : score.notes) {
        if (note.patch < 0 || note.patch >= static_cast<int>(score.patches.size())) continue;
        RenderNote(score.patches[note.patch], note, dry, echo, reverb, score.loop, seed++);
    }
    if (AnySend(echo)) {
        std::vector<float> repeats(size, 0.0f);
        Apply(Echo(score.echoTime, score.echoFeedback, score.echoDamping), echo, repeats,
              score.loop);
        // The repeats get a little room too, so they sit behind the dry sound.
        for (size_t i = 0; i < size; ++i) {
            dry[i] += repeats[i];
            reverb[i] += repeats[i] * 0.3f;
        }
    }
    if (AnySend(reverb)) {
        Apply(Reverb(score.reverbSize, score.reverbDamping), reverb, dry, score.loop);
    }
    std::vector<float> centred(size, 0.0f);
    Apply(DcBlocker(), dry, centred, score.loop);
    dry.swap(centred);
    if (!score.loop) {
        const size_t fade = std::min<size_t>(kEndFade, size);
        for (size_t i = 0; i < fade; ++i) {
            dry[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    return dry;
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
