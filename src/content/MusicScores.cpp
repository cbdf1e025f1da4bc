// The music loops: the menu's, calm and warm, and the play's, driving. Each is a chord
// progression that instruments follow, with melodies written out step by step, arranged in
// sections so that the loop keeps moving for its whole length. The play's comes in one colour
// per ground: the same arrangement in the ground's own key, lead voice, arpeggio and drum feel.

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "content/SoundRecipes.h"

namespace {

using engine::FilterKind;
using engine::NoteFrequency;
using engine::SynthPatch;
using engine::SynthScore;
using engine::Wave;

using F = FilterKind;

// Four beats of four steps. The arpeggio tables take their size from this, and the hit strings and
// tunes below are written out with 16 steps a bar, so a change here means rewriting them too.
constexpr int kStepsPerBar = 16;

// Copies the name into a zeroed buffer because a string_view cut out of a longer line has no
// terminating zero of its own, and NoteFrequency is handed a plain char array. Seven characters
// fit beside the terminator; a longer name gives 0, which Melody treats as silence.
float N(std::string_view name) {
    char text[8] = {};
    if (name.size() >= sizeof text) return 0;
    name.copy(text, name.size());
    return NoteFrequency(text);
}

// One bar's steps, separated by spaces: a note name ("a4", "c#5") starts a note, "-" holds it a
// step longer, "." rests.
// `key` tunes every note (a transposition's frequency ratio).
void Melody(SynthScore& score, int patch, std::string_view steps, float barStart, float step,
            float velocity, float key = 1) {
    // The note being held, not yet in the score: its length is known only when the next note, a
    // rest or the bar's end comes. A frequency of 0 means that no note is held.
    float frequency = 0;
    int started = 0;
    int length = 0;
    int at = 0;
    // Writes the held note out and clears it, so a second call adds nothing. With a step of 0.125
    // s, "a5 - - ." from step 4 becomes a note at 0.5 s into the bar lasting 0.375 s.
    auto flush = [&] {
        if (frequency > 0) {
            score.Add(patch, barStart + started * step, length * step, frequency, velocity);
        }
        frequency = 0;
    };
    size_t from = 0;
    while (from < steps.size()) {
        size_t end = steps.find(' ', from);
        if (end == std::string_view::npos) end = steps.size();
        const std::string_view token = steps.substr(from, end - from);
        from = end + 1;
        // Doubled spaces give empty tokens. They are skipped before the step counter moves, so
        // spacing used to line up the text doesn't shift the tune.
        if (token.empty()) continue;
        if (token == "-") {
            // After a rest, or as a bar's first token, this lengthens nothing that sounds, since
            // the next note sets the length back to 1. A note therefore can't be tied over from
            // the bar before.
            ++length;
        } else {
            // The old note must go out before its frequency, start and length are overwritten
            // below. A rest ends it in the same way but starts nothing new.
            flush();
            if (token != ".") {
                frequency = N(token) * key;
                started = at;
                length = 1;
            }
        }
        // Notes, holds and rests each take one step, so a bar's tokens must add up to 16 for the
        // tune to fill it exactly.
        ++at;
    }
    // A note held to the end of the bar has no token after it to write it out.
    flush();
}

// One bar of hits: "x" a hit, "X" an accent, "o" a ghost, "." nothing.
void Beat(SynthScore& score, int patch, std::string_view hits, float barStart, float step,
          float frequency, float velocity) {
    // The character's index is its step, so a pattern longer than 16 would run into the next bar
    // and a shorter one leaves the end silent.
    for (size_t i = 0; i < hits.size(); ++i) {
        float level = 0;
        switch (hits[i]) {
            case 'x':
                level = velocity;
                break;
            case 'X':
                // Accents and ghosts scale the caller's velocity: at 0.5, "X" plays at 0.65 and
                // "o" at 0.275.
                level = velocity * 1.3f;
                break;
            case 'o':
                level = velocity * 0.55f;
                break;
            default:
                // Goes on to the next character of the loop, so a silent step adds no note but
                // still takes up its time.
                continue;
        }
        score.Add(patch, barStart + static_cast<float>(i) * step, step, frequency, level);
    }
}

// Note names, turned into frequencies only when a bar is written. The tones go from low to high,
// which the arpeggio tables rely on for their rise and fall; the pads take just the first three.
struct Chord {
    const char* bass;
    std::array<const char*, 4> tones;
};

// Patch numbers as AddPatch returned them. They belong to the score that the kit was made on, so
// each loop makes its own kit.
struct Kit {
    int kick;
    int snare;
    int snareBody;
    int hat;
    int openHat;
};

// Adds the drums to the score and returns their numbers. The reverb goes to the snare's noise and
// the open hat only; kick, snare body and closed hat stay dry. The snare is split into noise and a
// short pitched body, so a full snare needs the same pattern played on both.
Kit MakeKit(SynthScore& s, float reverb) {
    Kit kit{};
    kit.kick = s.AddPatch({.wave = Wave::Sine,
                           .attack = 0.001f,
                           .decay = 0.32f,
                           .release = 0.02f,
                           .pitchFrom = 3.5f,
                           .pitchTime = 0.02f,
                           .drive = 1});
    kit.snare = s.AddPatch({.wave = Wave::Noise,
                            .attack = 0.001f,
                            .decay = 0.17f,
                            .release = 0.02f,
                            .filter = F::BandPass,
                            .cutoff = 1900,
                            .resonance = 0.8f,
                            .reverb = reverb});
    kit.snareBody = s.AddPatch({.wave = Wave::Triangle,
                                .attack = 0.001f,
                                .decay = 0.08f,
                                .pitchFrom = 1.5f,
                                .pitchTime = 0.02f});
    kit.hat = s.AddPatch({.wave = Wave::Noise,
                          .attack = 0.001f,
                          .decay = 0.035f,
                          .release = 0.01f,
                          .filter = F::HighPass,
                          .cutoff = 7500});
    kit.openHat = s.AddPatch({.wave = Wave::Noise,
                              .attack = 0.001f,
                              .decay = 0.2f,
                              .release = 0.02f,
                              .filter = F::HighPass,
                              .cutoff = 7000,
                              .reverb = reverb});
    return kit;
}

// A ground's colour of the play loop.
struct PlayColour {
    // Semitones from the green ground's A minor.
    int key;
    // Goes into the score as it is, so it has to be a complete patch.
    SynthPatch lead;
    Wave arpWave;
    float arpDuty;
    float arpCutoff;
    // The main groove's kick and hats in the first half and in the second.
    std::string_view kick, hats, kickB, hatsB;
    // The kick's pitch, passed as an absolute frequency: unlike the notes, it isn't moved by the
    // key.
    float kickHz;
    float reverbSize;
};

// The green ground's lead, and the base that the yellow, orange, grey and red ones start from
// before changing some fields.
SynthPatch Lead() {
    return {.wave = Wave::Square,
            .duty = 0.35f,
            .detune = 6,
            .attack = 0.004f,
            .decay = 0.4f,
            .sustain = 0.65f,
            .release = 0.08f,
            .vibratoHz = 5.5f,
            .vibratoCents = 15,
            .vibratoDelay = 0.15f,
            .filter = F::LowPass,
            .cutoff = 3400,
            .echo = 0.22f,
            .reverb = 0.15f};
}

// In the order of the grounds: green, pink, blue, yellow, orange, grey, teal, red.
PlayColour ColourOf(int ground) {
    // The green ground's values, in the order of the struct's fields, so reordering those fields
    // means reordering this list. Each case below changes only what differs: orange, for example,
    // sets no hats and keeps both patterns given here. Ground 0 and any number without a case get
    // this colour unchanged.
    PlayColour c{0,
                 Lead(),
                 Wave::Square,
                 0.25f,
                 2600,
                 "x...x...x...x...",
                 "o.x.o.x.o.x.o.x.",
                 "x...x...x.x.x...",
                 "xxo.xxo.xxo.xxo.",
                 50,
                 0.55f};
    switch (ground) {
        case 1:  // pink: E minor, a soft bell for a lead, light straight hats
            c.key = 7;
            // Replaces the whole patch, so a field not listed here falls back to SynthPatch's
            // default and not to Lead's value. The blue and teal leads work the same way.
            c.lead = {.wave = Wave::Fm,
                      .fmRatio = 2,
                      .fmIndex = 1.8f,
                      .fmIndexEnd = 0.4f,
                      .fmTime = 0.25f,
                      .attack = 0.003f,
                      .decay = 0.6f,
                      .sustain = 0.45f,
                      .release = 0.15f,
                      .vibratoHz = 4.5f,
                      .vibratoCents = 10,
                      .vibratoDelay = 0.2f,
                      .echo = 0.3f,
                      .reverb = 0.25f};
            c.arpWave = Wave::Triangle;
            c.arpCutoff = 3200;
            c.hats = "x.x.x.x.x.x.x.x.";
            c.kickB = "x.....x.x.......";
            c.hatsB = "x.xxx.xxx.xxx.xx";
            break;
        case 2:  // blue: C minor, a glassy triangle with a slow wide vibrato, sparse and wide
            c.key = 3;
            c.lead = {.wave = Wave::Triangle,
                      .detune = 4,
                      .attack = 0.02f,
                      .decay = 0.8f,
                      .sustain = 0.7f,
                      .release = 0.25f,
                      .vibratoHz = 3.5f,
                      .vibratoCents = 25,
                      .vibratoDelay = 0.1f,
                      .echo = 0.35f,
                      .reverb = 0.4f};
            c.arpWave = Wave::Sine;
            c.arpCutoff = 4000;
            c.kick = "x.........x.....";
            c.hats = "..x...x...x...x.";
            c.kickB = "x.........x.x...";
            c.hatsB = "..x.o.x...x.o.x.";
            c.kickHz = 46;
            c.reverbSize = 0.8f;
            break;
        case 3:  // yellow: D minor, a reedy detuned saw, a shaker's skip
            c.key = 5;
            c.lead = Lead();
            c.lead.wave = Wave::Saw;
            c.lead.detune = 12;
            c.lead.cutoff = 2400;
            c.lead.vibratoHz = 4;
            c.lead.vibratoCents = 30;
            c.arpDuty = 0.5f;
            c.kick = "x..x..x...x..x..";
            c.hats = "x.oxx.oxx.oxx.ox";
            c.kickB = "x..x..x.x.x..x..";
            c.hatsB = "xooxxooxxooxxoox";
            break;
        case 4:  // orange: G minor, a driven saw, a rolling kick
            c.key = -2;
            c.lead = Lead();
            c.lead.wave = Wave::Saw;
            c.lead.drive = 0.8f;
            c.lead.cutoff = 2800;
            c.arpDuty = 0.125f;
            c.kick = "x..x..x.x..x..x.";
            c.kickB = "x..x..x.x..x.xx.";
            c.kickHz = 55;
            break;
        case 5:  // grey: F# minor, a thin hard square, machine sixteenths
            c.key = -3;
            c.lead = Lead();
            c.lead.duty = 0.15f;
            c.lead.detune = 0;
            c.lead.vibratoCents = 0;
            c.lead.drive = 1;
            c.arpDuty = 0.1f;
            c.arpCutoff = 3600;
            c.kick = "x...x..xx...x...";
            c.hats = "xoxoxoxoxoxoxoxo";
            c.kickB = "x.x.x..xx.x.x...";
            c.hatsB = "xxxxxxxxxxxxxxxx";
            c.reverbSize = 0.35f;
            break;
        case 6:  // teal: B minor, a round FM voice with a long echo, a lazy kick
            c.key = 2;
            c.lead = {.wave = Wave::Fm,
                      .fmRatio = 1,
                      .fmIndex = 1.2f,
                      .fmIndexEnd = 0.5f,
                      .fmTime = 0.4f,
                      .attack = 0.01f,
                      .decay = 0.7f,
                      .sustain = 0.6f,
                      .release = 0.2f,
                      .vibratoHz = 5,
                      .vibratoCents = 12,
                      .vibratoDelay = 0.2f,
                      .echo = 0.4f,
                      .reverb = 0.3f};
            c.arpWave = Wave::Triangle;
            c.kick = "x.....x...x.....";
            c.hats = "o.x.o.xxo.x.o.x.";
            c.kickB = "x.....x...x...x.";
            c.reverbSize = 0.7f;
            break;
        case 7:  // red: B flat minor, a fat driven saw, a galloping kick
            c.key = 1;
            c.lead = Lead();
            c.lead.wave = Wave::Saw;
            c.lead.detune = 9;
            c.lead.drive = 1.2f;
            c.lead.cutoff = 3000;
            c.arpDuty = 0.35f;
            c.kick = "x.x.x...x.x.x...";
            c.hats = "xoxoxoxoxoxoxoxo";
            c.kickB = "x.xxx...x.xxx.x.";
            c.hatsB = "xxo.xxo.xxoxxxo.";
            c.kickHz = 54;
            break;
        default:
            break;
    }
    return c;
}

}  // namespace

// Sets up the score and its patches from the ground's colour, then writes the notes in two passes
// over the same 16 chords, at bars 0 to 15 and 16 to 31. The colour changes sound, key and groove,
// while the chords, the tunes and the order of sections are shared by all grounds.
SynthScore SoundRecipes::PlayMusic(int ground) {
    // 120 beats a minute: a bar is 2 s, the loop 32 bars: a level of a minute or so hears it
    // once. The second half goes over the same chords arranged anew (a breakdown, the tunes on
    // other voices, busier drums), so that even a long level's repeat is not a copy.
    constexpr float kStep = 0.125f;
    constexpr float kBar = kStep * kStepsPerBar;
    const PlayColour colour = ColourOf(ground);
    // Equal temperament: twelve semitones double the frequency. Pink's 7 gives about 1.498, so a
    // 110 Hz note sounds near 164.8 Hz; grey's -3 gives about 0.841 and lowers it.
    const float key = std::exp2(static_cast<float>(colour.key) / 12.0f);
    // Chord and bass notes are transposed here, while tunes get the same ratio through Melody's
    // key argument. A pitched part that skipped both would stay in A minor and clash on the other
    // grounds.
    auto K = [key](const char* note) {
        return N(note) * key;
    };
    // One chord a bar, in A minor before transposing. In each chord the fourth tone is the first
    // an octave up, which lets the arpeggio span a full octave. Bars 7 and 15 use E major, whose
    // g# leads back to the A minor that opens the loop.
    const Chord chords[16] = {
        {"a2", {"a4", "c5", "e5", "a5"}}, {"f2", {"f4", "a4", "c5", "f5"}},
        {"c3", {"e4", "g4", "c5", "e5"}}, {"g2", {"d4", "g4", "b4", "d5"}},
        {"a2", {"a4", "c5", "e5", "a5"}}, {"f2", {"f4", "a4", "c5", "f5"}},
        {"c3", {"e4", "g4", "c5", "e5"}}, {"e2", {"e4", "g#4", "b4", "e5"}},
        {"f2", {"f4", "a4", "c5", "f5"}}, {"g2", {"d4", "g4", "b4", "d5"}},
        {"e2", {"e4", "g4", "b4", "e5"}}, {"a2", {"a4", "c5", "e5", "a5"}},
        {"d2", {"d4", "f4", "a4", "d5"}}, {"f2", {"f4", "a4", "c5", "f5"}},
        {"g2", {"d4", "g4", "b4", "d5"}}, {"e2", {"e4", "g#4", "b4", "e5"}},
    };
    // The echo time is three steps, 0.375 s, so the repeats land on the step grid and off the
    // beat. A change of tempo carries it along.
    SynthScore s{.length = kBar * 32,
                 .loop = true,
                 .echoTime = kStep * 3,
                 .echoFeedback = 0.32f,
                 .reverbSize = colour.reverbSize};
    const Kit kit = MakeKit(s, 0.12f);
    // The cutoff falls quickly from 1300 to 380, so each bass note starts bright and then gets out
    // of the way of the parts above it.
    const int bass = s.AddPatch({.wave = Wave::Saw,
                                 .sub = 0.4f,
                                 .attack = 0.003f,
                                 .decay = 0.25f,
                                 .sustain = 0.35f,
                                 .release = 0.05f,
                                 .filter = F::LowPass,
                                 .cutoff = 1300,
                                 .cutoffTo = 380,
                                 .cutoffTime = 0.06f,
                                 .resonance = 1.1f,
                                 .drive = 0.6f});
    const int arp = s.AddPatch({.wave = colour.arpWave,
                                .duty = colour.arpDuty,
                                .attack = 0.002f,
                                .decay = 0.16f,
                                .release = 0.04f,
                                .filter = F::LowPass,
                                .cutoff = colour.arpCutoff,
                                .echo = 0.28f});
    const int lead = s.AddPatch(colour.lead);
    // The slow attack and release blend one bar's chord into the next, as each pad note lasts a
    // whole bar.
    const int pad = s.AddPatch({.wave = Wave::Saw,
                                .detune = 11,
                                .attack = 0.45f,
                                .decay = 1.5f,
                                .sustain = 0.8f,
                                .release = 0.6f,
                                .filter = F::LowPass,
                                .cutoff = 1400,
                                .reverb = 0.5f});
    const int keys = s.AddPatch({.wave = Wave::Fm,
                                 .fmRatio = 1,
                                 .fmIndex = 1.6f,
                                 .fmIndexEnd = 0.3f,
                                 .fmTime = 0.3f,
                                 .attack = 0.002f,
                                 .decay = 1.2f,
                                 .sustain = 0.25f,
                                 .release = 0.3f,
                                 .echo = 0.2f,
                                 .reverb = 0.3f});

    // The tunes are written in the untransposed key, four bars each, and are picked by the bar's
    // place within its section.
    const std::string_view leadA[4] = {
        "e5 . e5 . a5 - - . g5 - e5 - d5 - c5 -",
        "c5 - - . a4 - c5 - f5 - - . e5 - c5 -",
        "e5 - g5 - c6 - - . b5 - g5 - e5 - g5 -",
        "g#5 - - - b5 - - - e5 - - - - - . .",
    };
    const std::string_view leadB[4] = {
        "d5 - f5 - a5 - - . g5 - f5 - e5 - d5 -",
        "c5 - f5 - a5 - - . c6 - a5 - f5 - - .",
        "g5 - - . f5 - e5 - d5 - - . b4 - d5 -",
        "e5 - - - g#5 - - - b5 - - - e5 - - .",
    };
    const std::string_view counter[4] = {
        "a4 - - - - - - - c5 - - - - - - -",
        "b4 - - - - - - - d5 - - - - - - -",
        "g4 - - - - - - - b4 - - - e5 - - -",
        "c5 - - - - - - - - - - - . . . .",
    };
    // Indices into a chord's four tones, climbing and falling in a cycle of six steps. As six
    // doesn't fit evenly into beats of four, the beat's accent keeps falling on different tones.
    constexpr int kArpOrder[kStepsPerBar] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3};

    // The first half in sections of four bars: an intro without a tune, the first tune, the bridge
    // with pad and keys, then the second tune. Drums, bass and arpeggio run through all of them.
    for (int bar = 0; bar < 16; ++bar) {
        const float t = bar * kBar;
        const Chord& chord = chords[bar];
        const bool intro = bar < 4;
        const bool bridge = bar >= 8 && bar < 12;
        const bool last = bar == 15;

        Beat(s, kit.kick, last ? "x...x...x...x.x." : colour.kick, t, kStep, colour.kickHz, 0.9f);
        // The last bar ends in a snare roll that grows from a ghost to an accent and leads into
        // the second half.
        const std::string_view snares = last ? "....x.......oxxX" : "....x.......x...";
        Beat(s, kit.snare, snares, t, kStep, 1, 0.5f);
        Beat(s, kit.snareBody, snares, t, kStep, 185, 0.35f);
        Beat(s, kit.hat, intro ? "..x...x...x...x." : colour.hats, t, kStep, 1, 0.3f);
        // The open hat is an extra layer over the ground's own hats, heard in this half only
        // during the bridge.
        if (bridge) Beat(s, kit.openHat, "..x...x...x...x.", t, kStep, 1, 0.14f);

        const float root = K(chord.bass);
        for (int k = 0; k < 8; ++k) {
            // Eight bass notes a bar, 0.25 s apart and 0.1875 s long, so a short gap separates
            // them. Notes 2 and 6 jump an octave and fall on steps 4 and 12, together with the
            // snare.
            const float pitch = (k == 2 || k == 6) ? root * 2 : root;
            s.Add(bass, t + 2 * k * kStep, 1.5f * kStep, pitch, k == 0 ? 0.75f : 0.6f);
        }
        const float arpLevel = intro ? 0.22f : 0.3f;
        for (int k = 0; k < kStepsPerBar; ++k) {
            // The first step of each beat is the loudest; the other three play at three quarters
            // of it, 0.225 against 0.3 outside the intro.
            const float level = arpLevel * (k % 4 == 0 ? 1.0f : 0.75f);
            s.Add(arp, t + k * kStep, 0.9f * kStep, K(chord.tones[kArpOrder[k]]), level);
        }
        if (bridge) {
            // Halving the frequency puts the pad an octave below the arpeggio, which plays the
            // same tones. The level is low because three notes sound at once.
            for (int k = 0; k < 3; ++k) s.Add(pad, t, kBar, K(chord.tones[k]) / 2, 0.16f);
            Melody(s, keys, counter[bar - 8], t, kStep, 0.4f, key);
        } else if (bar >= 4 && bar < 8) {
            Melody(s, lead, leadA[bar - 4], t, kStep, 0.3f, key);
        } else if (bar >= 12) {
            Melody(s, lead, leadB[bar - 12], t, kStep, 0.3f, key);
        }
    }
    // The second half: the same chords, arranged anew.
    constexpr int kArpDown[kStepsPerBar] = {3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0};
    for (int bar = 0; bar < 16; ++bar) {
        // The offset of 16 bars puts this pass at 32 s, while the bar number itself starts from 0
        // again to index the same chords.
        const float t = (16 + bar) * kBar;
        const Chord& chord = chords[bar];
        const bool breakdown = bar < 4;
        const bool last = bar == 15;
        // These four bars have no snare and no arpeggio, so the full groove after them comes in as
        // a lift. The bass below this branch plays on.
        if (breakdown) {
            // Kick on the bar's first beat only, the pad and the keys' counter-tune over it.
            Beat(s, kit.kick, "x.......x.......", t, kStep, colour.kickHz, 0.8f);
            Beat(s, kit.hat, "....x.......x...", t, kStep, 1, 0.25f);
            for (int k = 0; k < 3; ++k) s.Add(pad, t, kBar, K(chord.tones[k]) / 2, 0.18f);
            Melody(s, keys, counter[bar], t, kStep, 0.45f, key);
        } else {
            // The closing bar swaps the ground's own kick for a busier one shared by all grounds,
            // as a fill before the loop starts over.
            Beat(s, kit.kick, last ? "x.x.x...x.x.x.xx" : colour.kickB, t, kStep, colour.kickHz,
                 0.9f);
            const std::string_view snares = last ? "....x...x...xxxX" : "....x.......x..x";
            Beat(s, kit.snare, snares, t, kStep, 1, 0.5f);
            Beat(s, kit.snareBody, snares, t, kStep, 185, 0.35f);
            Beat(s, kit.hat, colour.hatsB, t, kStep, 1, 0.26f);
            Beat(s, kit.openHat, "..x...x...x...x.", t, kStep, 1, 0.12f);
        }
        const float root = K(chord.bass);
        for (int k = 0; k < 8; ++k) {
            // Octave jumps on other beats than the first half's.
            const float pitch = (k == 3 || k == 7) ? root * 2 : root;
            s.Add(bass, t + 2 * k * kStep, 1.5f * kStep, pitch, k == 0 ? 0.75f : 0.6f);
        }
        // Left out of the breakdown; afterwards it stays a little under the first half's 0.3, as
        // more parts play around it here.
        if (!breakdown) {
            for (int k = 0; k < kStepsPerBar; ++k) {
                const float level = 0.27f * (k % 4 == 0 ? 1.0f : 0.75f);
                s.Add(arp, t + k * kStep, 0.9f * kStep, K(chord.tones[kArpDown[k]]), level);
            }
        }
        if (bar >= 4 && bar < 8) {
            // The second tune first this time, on the keys.
            Melody(s, keys, leadB[bar - 4], t, kStep, 0.42f, key);
        } else if (bar >= 8 && bar < 12) {
            // The first tune returns over bars 8 to 11, with the pad quieter than in the bridge
            // because the lead now sounds above it.
            Melody(s, lead, leadA[bar - 8], t, kStep, 0.3f, key);
            for (int k = 0; k < 3; ++k) s.Add(pad, t, kBar, K(chord.tones[k]) / 2, 0.12f);
        } else if (bar >= 12) {
            // Both voices together for the close.
            Melody(s, lead, leadB[bar - 12], t, kStep, 0.28f, key);
            // The counter-tune moves in long notes under the busier lead, and both are set
            // slightly lower than when they play alone.
            Melody(s, keys, counter[bar - 12], t, kStep, 0.3f, key);
        }
    }
    return s;
}

// Builds the menu's loop in a single pass of 12 bars, adding parts as it goes: pad, piano, bass
// and hat from the start, the kick from bar 2, the rim and the bell's tune from bar 4. It isn't
// transposed, so notes come straight from N.
SynthScore SoundRecipes::MenuMusic() {
    // 90 beats a minute: a bar is 2.67 s, the loop 12 bars.
    constexpr float kStep = 60.0f / 90.0f / 4;
    constexpr float kBar = kStep * kStepsPerBar;
    const Chord cmaj7{"c3", {"c4", "e4", "g4", "b4"}};
    const Chord am7{"a2", {"a3", "c4", "e4", "g4"}};
    const Chord fmaj7{"f2", {"f3", "a3", "c4", "e4"}};
    const Chord gAdd9{"g2", {"g3", "b3", "d4", "a4"}};
    const Chord em7{"e2", {"e3", "g3", "b3", "d4"}};
    const Chord dm7{"d2", {"d3", "f3", "a3", "c4"}};
    const Chord g7{"g2", {"g3", "b3", "d4", "f4"}};
    // The number of chords, the score's length, the loop's bound and the eight bars of tune after
    // the first four all rest on 12 bars and must change together.
    const Chord chords[12] = {cmaj7, am7,   fmaj7, gAdd9, cmaj7, em7,
                              fmaj7, gAdd9, am7,   fmaj7, dm7,   g7};
    SynthScore s{.length = kBar * 12,
                 .loop = true,
                 .echoTime = kStep * 3,
                 .echoFeedback = 0.35f,
                 .echoDamping = 0.55f,
                 .reverbSize = 0.8f};
    // Only the hat and the kick of this kit are played; the rim below takes the snare's place on
    // the second and fourth beats.
    const Kit kit = MakeKit(s, 0.25f);
    const int pad = s.AddPatch({.wave = Wave::Saw,
                                .detune = 10,
                                .attack = 0.7f,
                                .decay = 2,
                                .sustain = 0.8f,
                                .release = 1.0f,
                                .filter = F::LowPass,
                                .cutoff = 1000,
                                .resonance = 0.8f,
                                .reverb = 0.5f});
    const int piano = s.AddPatch({.wave = Wave::Fm,
                                  .fmRatio = 1,
                                  .fmIndex = 1.2f,
                                  .fmIndexEnd = 0.15f,
                                  .fmTime = 0.25f,
                                  .attack = 0.003f,
                                  .decay = 0.9f,
                                  .sustain = 0.1f,
                                  .release = 0.3f,
                                  .echo = 0.25f,
                                  .reverb = 0.3f});
    const int bass = s.AddPatch({.wave = Wave::Triangle,
                                 .sub = 0.35f,
                                 .attack = 0.01f,
                                 .decay = 0.6f,
                                 .sustain = 0.5f,
                                 .release = 0.12f,
                                 .filter = F::LowPass,
                                 .cutoff = 900});
    const int bell = s.AddPatch({.wave = Wave::Fm,
                                 .fmRatio = 2,
                                 .fmIndex = 2.2f,
                                 .fmIndexEnd = 0.2f,
                                 .fmTime = 0.2f,
                                 .attack = 0.002f,
                                 .decay = 1.4f,
                                 .sustain = 0.15f,
                                 .release = 0.5f,
                                 .vibratoHz = 4.5f,
                                 .vibratoCents = 8,
                                 .vibratoDelay = 0.3f,
                                 .echo = 0.3f,
                                 .reverb = 0.45f});
    const int rim = s.AddPatch({.wave = Wave::Noise,
                                .attack = 0.001f,
                                .decay = 0.06f,
                                .filter = F::BandPass,
                                .cutoff = 2400,
                                .resonance = 2,
                                .reverb = 0.3f});

    const std::string_view tune[8] = {
        "e5 - - - - - g5 - - - b5 - - - - -",  "b5 - - - - - a5 - g5 - - - e5 - - -",
        "a5 - - - - - g5 - f5 - - - e5 - - -", "d5 - - - - - - - - - - - . . . .",
        "c6 - - - - - b5 - a5 - - - e5 - - -", "f5 - - - a5 - - - c6 - - - b5 - a5 -",
        "a5 - - - - - g5 - f5 - - - d5 - - -", "g5 - - - - - - - f5 - - - d5 - - -",
    };
    // Eight notes of two steps each fill the bar. Over the first chord the order gives c, e, g, b,
    // e, g, b, g, so the second half turns back without returning to the lowest tone.
    constexpr int kPianoOrder[8] = {0, 1, 2, 3, 1, 2, 3, 2};

    for (int bar = 0; bar < 12; ++bar) {
        const float t = bar * kBar;
        const Chord& chord = chords[bar];
        for (int k = 0; k < 3; ++k) s.Add(pad, t, kBar, N(chord.tones[k]), 0.11f);
        for (int k = 0; k < 8; ++k) {
            const float level = k % 2 == 0 ? 0.28f : 0.2f;
            // Doubling the frequency lifts the piano an octave above the pad, which plays the same
            // chord as written.
            s.Add(piano, t + 2 * k * kStep, 2 * kStep, N(chord.tones[kPianoOrder[k]]) * 2, level);
        }
        const float root = N(chord.bass);
        s.Add(bass, t, 5 * kStep, root, 0.6f);
        s.Add(bass, t + 6 * kStep, 2 * kStep, root, 0.45f);
        // One and a half times the root is a perfect fifth up, g over c for instance. Each chord
        // of this loop contains that note above its bass; a chord with a diminished fifth would
        // clash here.
        s.Add(bass, t + 8 * kStep, 4 * kStep, root * 1.5f, 0.5f);
        s.Add(bass, t + 12 * kStep, 3 * kStep, root * 2, 0.4f);

        // The steps between the eighths are the louder ones: 0.12 against 0.066 for the ghosts.
        Beat(s, kit.hat, "oxoxoxoxoxoxoxox", t, kStep, 1, 0.12f);
        if (bar >= 2) Beat(s, kit.kick, "x.......x.o.....", t, kStep, 48, 0.6f);
        if (bar >= 4) Beat(s, rim, "....x.......x..o", t, kStep, 1, 0.22f);
        // The tune has eight entries, for bars 4 to 11, so the check on the bar also keeps the
        // index from going below zero.
        if (bar >= 4) Melody(s, bell, tune[bar - 4], t, kStep, 0.3f);
    }
    return s;
}
