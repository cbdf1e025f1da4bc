/*
 * Turns a sound id into a synthesizer score: instruments, timed notes and an overall length.
 * ScoreOf is the entry point; it sends menu and play music to their own builders and passes other
 * ids to Effect, which picks a builder by id. The effect builders share no state: each starts a
 * fresh score, fills it through the small helpers or by registering an instrument for several
 * notes, and returns it by value. A score's length is set by hand, so keep it at or beyond the
 * last note's end plus its release.
 */
#include "content/SoundRecipes.h"

namespace {

using engine::FilterKind;
using engine::NoteFrequency;
using engine::SynthPatch;
using engine::SynthScore;
using engine::Wave;

using F = FilterKind;

// One layer of an effect: its own instrument, one note.
void Layer(SynthScore& score, const SynthPatch& patch, float start, float duration, float frequency,
           float velocity = 1) {
    // AddPatch runs on every call, even for a patch passed before. Builders that play one
    // instrument many times register it once and reuse the index, as Coin does.
    score.Add(score.AddPatch(patch), start, duration, frequency, velocity);
}

// Lets tunes be written as note names while still giving a number to compute with: halving the
// result plays the same note an octave lower, as PowerUpEnded and Lose do.
float N(const char* name) {
    return NoteFrequency(name);
}

// A drum-like thump: a sine that drops fast onto its pitch.
SynthPatch Thump(float decay, float drop, float drive = 0) {
    // The drop is a multiple of the note's frequency: with a drop of 2, a note at 170 starts at
    // 340 and settles on 170. The fall time is fixed, so a larger drop makes the fall steeper, not
    // longer.
    return {.wave = Wave::Sine,
            .attack = 0.001f,
            .decay = decay,
            .release = 0.02f,
            .pitchFrom = drop,
            .pitchTime = 0.025f,
            .drive = drive};
}

// A burst of filtered noise whose cutoff falls from `from` to `to`.
SynthPatch Burst(FilterKind kind, float from, float to, float time, float decay, float q = 0.9f) {
    // Noise has no pitch to set, so callers pass 1 as the note's frequency and shape the sound by
    // the filter alone. The cutoff can rise as well as fall: BlockDrift goes from 900 to 2600.
    // Callers without a target cutoff pass -1. The fixed attack makes a burst start abruptly;
    // those that should swell overwrite it on the returned patch.
    return {.wave = Wave::Noise,
            .attack = 0.001f,
            .decay = decay,
            .release = 0.02f,
            .filter = kind,
            .cutoff = from,
            .cutoffTo = to,
            .cutoffTime = time,
            .resonance = q};
}

// Three layers start together: a square blip that falls from 1530 to 495 (1.7 and 0.55 times 900),
// a click of noise and a low thump. The blip is the longest, 0.09 plus 0.02 of release, which fits
// the 0.12 length.
SynthScore Shot() {
    SynthScore s{.length = 0.12f};
    Layer(s,
          {.wave = Wave::Square,
           .duty = 0.3f,
           .attack = 0.001f,
           .decay = 0.09f,
           .release = 0.02f,
           .pitchFrom = 1.7f,
           .pitchTo = 0.55f,
           .pitchTime = 0.028f,
           .filter = F::LowPass,
           .cutoff = 5200,
           .cutoffTo = 1400,
           .cutoffTime = 0.04f},
          0, 0.09f, 900, 0.6f);
    Layer(s, Burst(F::HighPass, 3500, -1, 0.1f, 0.022f), 0, 0.022f, 1, 0.35f);
    Layer(s, Thump(0.05f, 2), 0, 0.05f, 170, 0.5f);
    return s;
}

// Built like Shot, but lower and twice as long. The saw falls from 484 to 132 (2.2 and 0.6 times
// 220), and the band-passed noise is the loudest layer at 0.8, so the sound is more rush than
// tone.
SynthScore FireballShot() {
    SynthScore s{.length = 0.24f};
    Layer(s,
          {.wave = Wave::Saw,
           .attack = 0.002f,
           .decay = 0.18f,
           .release = 0.03f,
           .pitchFrom = 2.2f,
           .pitchTo = 0.6f,
           .pitchTime = 0.06f,
           .filter = F::LowPass,
           .cutoff = 3200,
           .cutoffTo = 420,
           .cutoffTime = 0.08f,
           .resonance = 1.2f,
           .drive = 1.5f},
          0, 0.18f, 220, 0.55f);
    Layer(s, Burst(F::BandPass, 2600, 650, 0.08f, 0.21f, 1.5f), 0, 0.2f, 1, 0.8f);
    Layer(s, Thump(0.1f, 2), 0, 0.1f, 110, 0.6f);
    return s;
}

// Shorter than Shot, so the two stay distinct when a bullet lands soon after it is fired. The
// triangle falls from 810 to 432 while the click is over by 0.018, leaving only the tone.
SynthScore Hit() {
    SynthScore s{.length = 0.075f};
    Layer(s,
          {.wave = Wave::Triangle,
           .attack = 0.0008f,
           .decay = 0.05f,
           .release = 0.01f,
           .pitchFrom = 1.5f,
           .pitchTo = 0.8f,
           .pitchTime = 0.015f},
          0, 0.05f, 540, 0.7f);
    Layer(s, Burst(F::HighPass, 4200, -1, 0.1f, 0.018f), 0, 0.018f, 1, 0.35f);
    return s;
}

SynthScore BlockDestroyed() {
    SynthScore s{.length = 0.32f};
    // The noise carries the break itself; its cutoff falls from 7500 to 600 in 0.06, so it opens
    // bright and turns dull long before it fades. The square below it ends at half its pitch, an
    // octave under g4.
    Layer(s, Burst(F::LowPass, 7500, 600, 0.06f, 0.22f, 1.0f), 0, 0.22f, 1, 0.8f);
    Layer(s,
          {.wave = Wave::Square,
           .attack = 0.001f,
           .decay = 0.18f,
           .release = 0.03f,
           .pitchFrom = 1.3f,
           .pitchTo = 0.5f,
           .pitchTime = 0.08f,
           .filter = F::LowPass,
           .cutoff = 3000},
          0, 0.18f, N("g4"), 0.45f);
    Layer(s, Thump(0.16f, 2.5f), 0, 0.16f, 130, 0.9f);
    // A bright glint on top: what makes a kill satisfying rather than just loud.
    Layer(s, {.wave = Wave::Square, .duty = 0.25f, .attack = 0.001f, .decay = 0.09f}, 0.018f, 0.09f,
          N("g6"), 0.12f);
    return s;
}

SynthScore BombBlast() {
    SynthScore s{.length = 1.0f, .reverbSize = 0.6f};
    // The thump, the roar and the saw at 55 fill the low end for different times (0.7, 0.9 and
    // 0.6), so the blast thins out in stages instead of stopping at once. The high-passed crack
    // gives it a sharp front.
    Layer(s, Thump(0.7f, 2.2f, 2), 0, 0.7f, 90, 1.0f);
    SynthPatch roar = Burst(F::LowPass, 4000, 150, 0.25f, 0.9f);
    // Set on the returned patch because Burst has no reverb parameter. Of the four layers only the
    // roar asks for reverb; reverbSize above belongs to the whole score.
    roar.reverb = 0.3f;
    Layer(s, roar, 0, 0.9f, 1, 0.9f);
    Layer(s, Burst(F::HighPass, 2500, -1, 0.1f, 0.08f), 0, 0.08f, 1, 0.4f);
    Layer(s,
          {.wave = Wave::Saw,
           .attack = 0.005f,
           .decay = 0.6f,
           .release = 0.05f,
           .pitchFrom = 1,
           .pitchTo = 0.7f,
           .pitchTime = 0.3f,
           .filter = F::LowPass,
           .cutoff = 320},
          0, 0.6f, 55, 0.4f);
    return s;
}

// A crack and two notes falling apart: one block becoming two.
SynthScore BlockSplit() {
    SynthScore s{.length = 0.36f};
    Layer(s, Burst(F::BandPass, 5200, 900, 0.05f, 0.12f, 1.4f), 0, 0.12f, 1, 0.8f);
    Layer(s, Thump(0.12f, 2.2f), 0, 0.12f, 150, 0.7f);
    const SynthPatch ping{.wave = Wave::Triangle,
                          .attack = 0.002f,
                          .decay = 0.16f,
                          .release = 0.03f,
                          .pitchFrom = 1,
                          .pitchTo = 0.8f,
                          .pitchTime = 0.12f};
    // The second ping starts 0.06 after the first and a fourth lower, while the first still sounds
    // until 0.19, so the two are heard as separate but related. Each also sags to 0.8 of its own
    // pitch.
    Layer(s, ping, 0.03f, 0.16f, N("e5"), 0.45f);
    Layer(s, ping, 0.09f, 0.16f, N("b4"), 0.45f);
    return s;
}

// A soft sideways whoosh, quiet: it warns, it does not startle.
SynthScore BlockDrift() {
    SynthScore s{.length = 0.4f};
    SynthPatch air = Burst(F::BandPass, 900, 2600, 0.3f, 0.3f, 2.0f);
    // Burst's attack of 0.001 would open with a hard edge; 0.08 lets the air fade in.
    air.attack = 0.08f;
    Layer(s, air, 0, 0.32f, 1, 0.7f);
    // A faint sine rises with the noise, from 352 to 550 (0.8 and 1.25 times 440), and gives the
    // whoosh a direction the ear can follow.
    Layer(s,
          {.wave = Wave::Sine,
           .attack = 0.05f,
           .decay = 0.25f,
           .release = 0.05f,
           .pitchFrom = 0.8f,
           .pitchTo = 1.25f,
           .pitchTime = 0.25f},
          0, 0.3f, N("a4"), 0.25f);
    return s;
}

// A hard metallic tick: the bullet did not reach the number.
SynthScore ShieldHit() {
    SynthScore s{.length = 0.1f};
    // A ratio that is not a whole number puts the FM overtones out of tune with the note, which is
    // what sounds metallic. The index drops from 3 to 0.3 within 0.03, so the clang thins to a
    // nearly plain tone before the note ends.
    Layer(s,
          {.wave = Wave::Fm,
           .fmRatio = 5.1f,
           .fmIndex = 3,
           .fmIndexEnd = 0.3f,
           .fmTime = 0.03f,
           .attack = 0.0005f,
           .decay = 0.07f,
           .release = 0.01f},
          0, 0.07f, 1250, 0.6f);
    Layer(s, Burst(F::HighPass, 6000, -1, 0.1f, 0.015f), 0, 0.015f, 1, 0.3f);
    return s;
}

// Glass giving way: a bright shatter over a low knock.
SynthScore ShieldBroken() {
    SynthScore s{.length = 0.5f, .reverbSize = 0.3f};
    // The high-pass cutoff rises from 3000 to 7000, so the noise loses its body as it fades and
    // ends as a thin hiss.
    Layer(s, Burst(F::HighPass, 3000, 7000, 0.2f, 0.3f, 1.2f), 0, 0.3f, 1, 0.7f);
    Layer(s, Thump(0.14f, 2.0f), 0, 0.14f, 180, 0.6f);
    const SynthPatch shard{.wave = Wave::Fm,
                           .fmRatio = 7.3f,
                           .fmIndex = 2,
                           .fmIndexEnd = 0.2f,
                           .fmTime = 0.1f,
                           .attack = 0.001f,
                           .decay = 0.2f,
                           .release = 0.05f};
    // The shards fall in pitch and loudness, and their starts are unevenly spaced (0.01, 0.05,
    // 0.1), which keeps them from sounding like a tune. Each lasts 0.2, so all three overlap
    // between 0.1 and 0.21.
    Layer(s, shard, 0.01f, 0.2f, N("c7"), 0.3f);
    Layer(s, shard, 0.05f, 0.2f, N("g6"), 0.25f);
    Layer(s, shard, 0.1f, 0.2f, N("e6"), 0.2f);
    return s;
}

SynthScore BossHit() {
    // Heavier than the ordinary Hit: an inharmonic FM clang at 220 over a square an octave below
    // at 110, which starts at 165 and drops. The clang ends at 0.2 plus 0.03 of release, just
    // inside 0.24.
    SynthScore s{.length = 0.24f};
    Layer(s,
          {.wave = Wave::Fm,
           .fmRatio = 3.5f,
           .fmIndex = 4,
           .fmIndexEnd = 0.5f,
           .fmTime = 0.05f,
           .attack = 0.001f,
           .decay = 0.2f,
           .release = 0.03f},
          0, 0.2f, 220, 0.6f);
    Layer(s,
          {.wave = Wave::Square,
           .attack = 0.001f,
           .decay = 0.12f,
           .release = 0.02f,
           .pitchFrom = 1.5f,
           .pitchTime = 0.02f,
           .filter = F::LowPass,
           .cutoff = 1200},
          0, 0.12f, 110, 0.45f);
    Layer(s, Burst(F::BandPass, 3000, -1, 0.1f, 0.05f, 2), 0, 0.05f, 1, 0.35f);
    return s;
}

SynthScore BossDeath() {
    // The longest layer is the voice, which ends at 1.5 plus a release of 0.4, so 1.9. The rest of
    // the 2.3 leaves room for the reverb to die away. The voice slides from 440 down to about 53,
    // 0.12 times its pitch.
    SynthScore s{.length = 2.3f, .reverbSize = 0.8f};
    Layer(s, Thump(1.4f, 2.5f, 2.5f), 0, 1.4f, 70, 1.0f);
    SynthPatch roar = Burst(F::LowPass, 5000, 120, 0.5f, 1.8f);
    roar.reverb = 0.4f;
    Layer(s, roar, 0, 1.8f, 1, 0.9f);
    // The boss's own voice falling away.
    Layer(s,
          {.wave = Wave::Saw,
           .detune = 15,
           .attack = 0.01f,
           .decay = 1.6f,
           .sustain = 0.3f,
           .release = 0.4f,
           .pitchFrom = 1,
           .pitchTo = 0.12f,
           .pitchTime = 0.55f,
           .vibratoHz = 6,
           .vibratoCents = 40,
           .filter = F::LowPass,
           .cutoff = 2600,
           .cutoffTo = 300,
           .cutoffTime = 0.6f,
           .reverb = 0.3f},
          0, 1.5f, 440, 0.45f);
    // Aftershocks.
    for (float at : {0.28f, 0.55f}) {
        // A thump and a noise burst share one start time so that they are heard as a single blow.
        // Both are quieter than the opening pair, 0.7 against 1.0 and 0.55 against 0.9, so the
        // first blast stays the strongest.
        Layer(s, Thump(0.35f, 2.2f, 1.5f), at, 0.35f, 80, 0.7f);
        Layer(s, Burst(F::LowPass, 3500, 200, 0.12f, 0.4f), at, 0.4f, 1, 0.55f);
    }
    return s;
}

SynthScore PowerUpOpened() {
    SynthScore s{.length = 0.6f, .echoTime = 0.09f, .echoFeedback = 0.3f};
    const SynthPatch chip{.wave = Wave::Square,
                          .duty = 0.25f,
                          .attack = 0.001f,
                          .decay = 0.25f,
                          .release = 0.03f,
                          .filter = F::LowPass,
                          .cutoff = 7000,
                          .echo = 0.3f};
    const int p = s.AddPatch(chip);
    const char* notes[] = {"c6", "e6", "g6", "c7"};
    // The notes run end to end at 0, 0.05, 0.1 and 0.15, climbing a C major chord to c7.
    for (int i = 0; i < 4; ++i) s.Add(p, 0.05f * i, 0.05f, N(notes[i]), 0.4f);
    // The bell enters at 0.15, together with the last chip note and on the same c7, so the run
    // lands on a note that keeps ringing. It ends at 0.15 + 0.4 + 0.05 = 0.6, exactly the score's
    // length: to lengthen the bell, lengthen the score too.
    Layer(s,
          {.wave = Wave::Fm,
           .fmRatio = 3,
           .fmIndex = 2,
           .fmIndexEnd = 0,
           .fmTime = 0.1f,
           .attack = 0.002f,
           .decay = 0.4f,
           .release = 0.05f,
           .echo = 0.3f},
          0.15f, 0.4f, N("c7"), 0.3f);
    SynthPatch shimmer = Burst(F::HighPass, 6000, -1, 0.1f, 0.3f);
    shimmer.attack = 0.05f;
    Layer(s, shimmer, 0, 0.3f, 1, 0.12f);
    return s;
}

SynthScore PowerUpEnded() {
    SynthScore s{.length = 0.5f};
    const int tri = s.AddPatch({.wave = Wave::Triangle,
                                .attack = 0.003f,
                                .decay = 0.2f,
                                .release = 0.05f,
                                .pitchFrom = 1,
                                .pitchTo = 0.97f,
                                .pitchTime = 0.1f});
    const int low = s.AddPatch({.wave = Wave::Square,
                                .attack = 0.003f,
                                .decay = 0.2f,
                                .release = 0.05f,
                                .filter = F::LowPass,
                                .cutoff = 1500});
    const char* notes[] = {"g5", "d5", "g4"};
    for (int i = 0; i < 3; ++i) {
        // Only the last note is held. It starts at 0.2 and ends at 0.45, and the 0.05 release then
        // uses up the 0.5 length exactly.
        const float length = i == 2 ? 0.25f : 0.1f;
        s.Add(tri, 0.1f * i, length, N(notes[i]), 0.6f);
        // Half the frequency is the octave below. It takes the same start and length as the
        // triangle so that the two sound as one instrument; change them together.
        s.Add(low, 0.1f * i, length, N(notes[i]) / 2, 0.25f);
    }
    return s;
}

SynthScore Slide() {
    SynthScore s{.length = 0.2f};
    SynthPatch air = Burst(F::BandPass, 700, 2600, 0.08f, 0.15f, 1.8f);
    // Softens the start that Burst makes abrupt. The cutoff has finished rising by 0.08, about
    // halfway through the note, and the quiet sine added next rises with it, from 300 to 480.
    air.attack = 0.03f;
    Layer(s, air, 0, 0.15f, 1, 1.0f);
    Layer(s,
          {.wave = Wave::Sine,
           .attack = 0.02f,
           .decay = 0.1f,
           .pitchFrom = 1,
           .pitchTo = 1.6f,
           .pitchTime = 0.08f},
          0, 0.1f, 300, 0.15f);
    return s;
}

SynthScore Coin() {
    SynthScore s{.length = 0.32f};
    const SynthPatch ding{.wave = Wave::Square,
                          .attack = 0.001f,
                          .decay = 0.25f,
                          .sustain = 0.2f,
                          .release = 0.06f,
                          .filter = F::LowPass,
                          .cutoff = 6000};
    const int p = s.AddPatch(ding);
    const int air = s.AddPatch({.wave = Wave::Sine, .attack = 0.001f, .decay = 0.2f});
    // The short b5 gives way to e6 exactly at 0.055, a leap of a fourth. The sine doubles the
    // second note an octave higher, so it must keep the same start and length. The e6 ends at
    // 0.255 plus 0.06 of release, just inside 0.32.
    s.Add(p, 0, 0.055f, N("b5"), 0.5f);
    s.Add(p, 0.055f, 0.2f, N("e6"), 0.5f);
    s.Add(air, 0.055f, 0.2f, N("e7"), 0.15f);
    return s;
}

SynthScore Gem() {
    SynthScore s{.length = 0.65f, .echoTime = 0.11f, .echoFeedback = 0.35f};
    const int bell = s.AddPatch({.wave = Wave::Fm,
                                 .fmRatio = 3.5f,
                                 .fmIndex = 3,
                                 .fmIndexEnd = 0,
                                 .fmTime = 0.1f,
                                 .attack = 0.001f,
                                 .decay = 0.45f,
                                 .release = 0.05f,
                                 .echo = 0.3f});
    const char* notes[] = {"b5", "e6", "b6"};
    // Starts are 0.07 apart but each note rings for 0.45, so the three pile up into a chord.
    // Velocities step down through 0.5, 0.42 and 0.34, which keeps the highest from standing out.
    // The last ends at 0.59 plus 0.05 of release, against a length of 0.65.
    for (int i = 0; i < 3; ++i) s.Add(bell, 0.07f * i, 0.45f, N(notes[i]), 0.5f - 0.08f * i);
    Layer(s, {.wave = Wave::Triangle, .attack = 0.001f, .decay = 0.3f}, 0, 0.3f, N("e5"), 0.3f);
    return s;
}

SynthScore Heart() {
    SynthScore s{.length = 0.65f};
    const int warm = s.AddPatch({.wave = Wave::Triangle,
                                 .sub = 0.5f,
                                 .attack = 0.004f,
                                 .decay = 0.35f,
                                 .sustain = 0.4f,
                                 .release = 0.12f,
                                 .vibratoHz = 5,
                                 .vibratoCents = 20,
                                 .vibratoDelay = 0.05f});
    // A C major chord played upward, each note starting where the one before it ends. The last is
    // held and ends at 0.52 plus 0.12 of release, so 0.64 of the 0.65 available.
    s.Add(warm, 0, 0.12f, N("c5"), 0.5f);
    s.Add(warm, 0.12f, 0.12f, N("e5"), 0.5f);
    s.Add(warm, 0.24f, 0.28f, N("g5"), 0.55f);
    // Two beats of a heart under the tune.
    for (float at : {0.0f, 0.16f}) Layer(s, Thump(0.12f, 1.8f), at, 0.12f, 75, 0.6f);
    return s;
}

SynthScore WaveCaption() {
    SynthScore s{.length = 0.95f, .reverbSize = 0.6f};
    SynthPatch swell = Burst(F::BandPass, 400, 3000, 0.2f, 0.4f, 1.2f);
    // The rise takes 0.25 of the 0.28 note, so the noise peaks just before the chord at 0.3. A
    // sustain of 1 keeps it from sinking after the peak, and the 0.15 release carries it over the
    // chord's start so that no gap opens.
    swell.attack = 0.25f;
    swell.sustain = 1;
    swell.release = 0.15f;
    Layer(s, swell, 0, 0.28f, 1, 0.45f);
    // A power chord lands as the caption stops in the middle.
    const int stab = s.AddPatch({.wave = Wave::Saw,
                                 .detune = 12,
                                 .attack = 0.004f,
                                 .decay = 0.55f,
                                 .release = 0.1f,
                                 .filter = F::LowPass,
                                 .cutoff = 3000,
                                 .cutoffTo = 900,
                                 .cutoffTime = 0.2f,
                                 .drive = 0.8f,
                                 .reverb = 0.3f});
    // Root, fifth and octave with no third, so the chord is neither major nor minor. The three
    // notes and the thump below share the start time 0.3; move them together, and the swell with
    // them.
    for (const char* note : {"a3", "e4", "a4"}) s.Add(stab, 0.3f, 0.5f, N(note), 0.35f);
    Layer(s, Thump(0.25f, 3), 0.3f, 0.25f, 60, 0.9f);
    return s;
}

SynthScore BonusStage() {
    SynthScore s{.length = 1.0f, .echoTime = 0.16f, .echoFeedback = 0.3f};
    const int chip = s.AddPatch({.wave = Wave::Square,
                                 .duty = 0.25f,
                                 .attack = 0.002f,
                                 .decay = 0.3f,
                                 .sustain = 0.3f,
                                 .release = 0.1f,
                                 .filter = F::LowPass,
                                 .cutoff = 6500,
                                 .echo = 0.25f});
    const char* notes[] = {"c5", "e5", "g5", "c6", "e6"};
    // Four notes of 0.08 run end to end and the fifth, at 0.32, is held for 0.3.
    for (int i = 0; i < 5; ++i) s.Add(chip, 0.08f * i, i == 4 ? 0.3f : 0.08f, N(notes[i]), 0.4f);
    const int bass = s.AddPatch({.wave = Wave::Triangle,
                                 .attack = 0.003f,
                                 .decay = 0.5f,
                                 .sustain = 0.4f,
                                 .release = 0.1f});
    s.Add(bass, 0, 0.3f, N("c4"), 0.5f);
    // The bass changes at 0.32, the moment the held top note begins; the two times must stay
    // equal.
    s.Add(bass, 0.32f, 0.35f, N("g3"), 0.5f);
    SynthPatch sparkle = Burst(F::HighPass, 7000, -1, 0.1f, 0.45f);
    // A slow attack makes the noise bloom under the held note: it starts at 0.2 and peaks at 0.4.
    sparkle.attack = 0.2f;
    Layer(s, sparkle, 0.2f, 0.4f, 1, 0.1f);
    return s;
}

SynthScore Win() {
    SynthScore s{.length = 2.0f, .reverbSize = 0.7f};
    const int lead = s.AddPatch({.wave = Wave::Square,
                                 .attack = 0.003f,
                                 .decay = 0.6f,
                                 .sustain = 0.6f,
                                 .release = 0.25f,
                                 .vibratoHz = 5.5f,
                                 .vibratoCents = 18,
                                 .vibratoDelay = 0.2f,
                                 .filter = F::LowPass,
                                 .cutoff = 4500,
                                 .reverb = 0.25f});
    const int harmony = s.AddPatch({.wave = Wave::Triangle,
                                    .attack = 0.003f,
                                    .decay = 0.6f,
                                    .sustain = 0.6f,
                                    .release = 0.25f,
                                    .reverb = 0.2f});
    // One moment of the tune: `top` goes to the lead and `under` to the harmony, with the same
    // start and length.
    struct Step {
        const char* top;
        const char* under;
        float at;
        float length;
    };
    // The harmony is the next note down in the C major chord. Quick notes sit 0.12 apart but last
    // 0.11, and that small gap separates them. The fourth is held until 0.66, and a short rest
    // sets off the two-note finish.
    const Step tune[] = {{"g4", "e4", 0, 0.11f},     {"c5", "g4", 0.12f, 0.11f},
                         {"e5", "c5", 0.24f, 0.11f}, {"g5", "e5", 0.36f, 0.3f},
                         {"e5", "c5", 0.72f, 0.1f},  {"g5", "e5", 0.84f, 0.85f}};
    for (const Step& step : tune) {
        s.Add(lead, step.at, step.length, N(step.top), 0.35f);
        s.Add(harmony, step.at, step.length, N(step.under), 0.4f);
    }
    const int bass = s.AddPatch({.wave = Wave::Saw,
                                 .attack = 0.003f,
                                 .decay = 0.4f,
                                 .sustain = 0.5f,
                                 .release = 0.2f,
                                 .filter = F::LowPass,
                                 .cutoff = 700});
    s.Add(bass, 0, 0.3f, N("c3"), 0.5f);
    s.Add(bass, 0.36f, 0.3f, N("c3"), 0.5f);
    s.Add(bass, 0.72f, 0.1f, N("g2"), 0.5f);
    // The finish at 0.84 is written in several places: the last tune step, this bass note, the
    // last thump and the crash. Move them together. The bass reaches c3 from the g2 before it, the
    // usual dominant-to-tonic close. The lead ends at 0.84 + 0.85 + 0.25 = 1.94, inside the 2.0
    // length.
    s.Add(bass, 0.84f, 0.85f, N("c3"), 0.55f);
    for (float at : {0.0f, 0.36f, 0.84f}) Layer(s, Thump(0.25f, 3), at, 0.25f, 60, 0.8f);
    SynthPatch crash = Burst(F::HighPass, 5000, -1, 0.1f, 1.0f);
    crash.reverb = 0.2f;
    Layer(s, crash, 0.84f, 1.0f, 1, 0.25f);
    return s;
}

SynthScore Lose() {
    SynthScore s{.length = 1.9f, .reverbSize = 0.7f};
    const int horn = s.AddPatch({.wave = Wave::Saw,
                                 .detune = 8,
                                 .attack = 0.02f,
                                 .decay = 0.5f,
                                 .sustain = 0.7f,
                                 .release = 0.25f,
                                 .pitchFrom = 1,
                                 .pitchTo = 0.985f,
                                 .pitchTime = 0.3f,
                                 .vibratoHz = 5,
                                 .vibratoCents = 35,
                                 .vibratoDelay = 0.15f,
                                 .filter = F::LowPass,
                                 .cutoff = 1400,
                                 .reverb = 0.3f});
    const char* notes[] = {"g4", "f#4", "f4", "e4"};
    // The horn steps down by semitones every 0.28, with a gap of 0.04 after each short note, and
    // the last is held. Each note also sags to 0.985 of its pitch, about a quarter of a semitone.
    // The final one ends at 0.84 + 0.8 + 0.25 = 1.89 of 1.9, so it cannot grow unless the length
    // does.
    for (int i = 0; i < 4; ++i) {
        s.Add(horn, 0.28f * i, i == 3 ? 0.8f : 0.24f, N(notes[i]), 0.5f);
        // The octave below repeats the timing above; keep the two lines in step.
        s.Add(horn, 0.28f * i, i == 3 ? 0.8f : 0.24f, N(notes[i]) / 2, 0.3f);
    }
    // Lands with the last horn note: 0.84 is 3 times 0.28, so a change of the step means changing
    // this too.
    Layer(s, Thump(0.5f, 2, 1), 0.84f, 0.5f, 55, 0.8f);
    return s;
}

SynthScore Button() {
    SynthScore s{.length = 0.06f};
    // The sine falls from 1820 to 1120 within 0.01, too fast to hear as a slide, so it reads as a
    // click with a pitch. The triangle at 700, an octave under the nominal 1400, gives it some
    // body.
    Layer(s,
          {.wave = Wave::Sine,
           .attack = 0.0005f,
           .decay = 0.04f,
           .release = 0.01f,
           .pitchFrom = 1.3f,
           .pitchTo = 0.8f,
           .pitchTime = 0.01f},
          0, 0.04f, 1400, 0.6f);
    Layer(s, {.wave = Wave::Triangle, .attack = 0.0005f, .decay = 0.03f}, 0, 0.03f, 700, 0.3f);
    Layer(s, Burst(F::HighPass, 5000, -1, 0.1f, 0.008f), 0, 0.008f, 1, 0.2f);
    return s;
}

SynthScore Toast() {
    SynthScore s{.length = 0.38f, .echoTime = 0.12f, .echoFeedback = 0.25f};
    const int bell = s.AddPatch({.wave = Wave::Fm,
                                 .fmRatio = 2,
                                 .fmIndex = 1.5f,
                                 .fmIndexEnd = 0,
                                 .fmTime = 0.08f,
                                 .attack = 0.002f,
                                 .decay = 0.25f,
                                 .release = 0.04f,
                                 .echo = 0.2f});
    // The second bell is a fourth higher and enters at 0.08 while the first still rings. The FM
    // index falls to 0, so each bell starts bright and ends as a plain tone.
    s.Add(bell, 0, 0.2f, N("e6"), 0.35f);
    s.Add(bell, 0.08f, 0.25f, N("a6"), 0.35f);
    return s;
}

SynthScore Locked() {
    SynthScore s{.length = 0.22f};
    const int thunk = s.AddPatch({.wave = Wave::Square,
                                  .attack = 0.001f,
                                  .decay = 0.07f,
                                  .release = 0.02f,
                                  .filter = F::LowPass,
                                  .cutoff = 900});
    const int knock = s.AddPatch(Burst(F::LowPass, 1200, -1, 0.1f, 0.03f));
    s.Add(thunk, 0, 0.07f, N("g3"), 0.5f);
    s.Add(knock, 0, 0.03f, 1, 0.3f);
    // The repeat is a semitone lower and a little quieter, so the pair sinks. It starts at 0.09,
    // just as the first thunk's 0.07 and its 0.02 release are over, which keeps the two knocks
    // apart.
    s.Add(thunk, 0.09f, 0.07f, N("f#3"), 0.45f);
    s.Add(knock, 0.09f, 0.03f, 1, 0.3f);
    return s;
}

SynthScore Unaffordable() {
    SynthScore s{.length = 0.3f};
    // A decay of 0.3 toward a sustain of 0.8 outlasts the 0.22 note, so the level hardly falls and
    // the sound is a steady buzz. The detune and drive roughen it, and the pitch sags from 110 to
    // about 101.
    Layer(s,
          {.wave = Wave::Saw,
           .detune = 25,
           .attack = 0.003f,
           .decay = 0.3f,
           .sustain = 0.8f,
           .release = 0.05f,
           .pitchFrom = 1,
           .pitchTo = 0.92f,
           .pitchTime = 0.2f,
           .filter = F::LowPass,
           .cutoff = 1200,
           .resonance = 2,
           .drive = 1.5f},
          0, 0.22f, 110, 0.5f);
    // A fifth above the saw (165 is 1.5 times 110), but with no pitch fall of its own, so the two
    // drift out of tune as the saw sinks.
    Layer(s,
          {.wave = Wave::Square,
           .duty = 0.3f,
           .attack = 0.003f,
           .decay = 0.3f,
           .sustain = 0.8f,
           .release = 0.05f,
           .filter = F::LowPass,
           .cutoff = 1600},
          0, 0.22f, 165, 0.2f);
    return s;
}

SynthScore CountTick() {
    SynthScore s{.length = 0.04f};
    // Both layers are over by 0.025, in the shortest score of the effects. The triangle is a fifth
    // above the sine and stops halfway through, adding only a brighter edge to the start.
    Layer(s, {.wave = Wave::Sine, .attack = 0.0005f, .decay = 0.025f}, 0, 0.025f, 2200, 0.6f);
    Layer(s, {.wave = Wave::Triangle, .attack = 0.0005f, .decay = 0.012f}, 0, 0.012f, 3300, 0.2f);
    return s;
}

}  // namespace

// Ids are compared by index, and IndexOf must be usable at compile time to serve in the case
// labels.
SynthScore SoundRecipes::ScoreOf(engine::SoundId sound) {
    switch (engine::IndexOf(sound)) {
        case engine::IndexOf(Sound::MenuMusic):
            return MenuMusic();
        default:
            // Play music has one id per ground, so it is recognised by a lookup and not by a case.
            // A negative ground means the id is not play music; 0 is a valid ground, hence the
            // test for >= 0.
            if (const int ground = Sound::GroundOfPlayMusic(sound); ground >= 0)
                return PlayMusic(ground);
            return Effect(sound);
    }
}

// A new effect needs its builder above and a case here. Two sounds with the same index would not
// compile, but a forgotten case does, and falls through to the empty score at the end.
SynthScore SoundRecipes::Effect(engine::SoundId sound) {
    switch (engine::IndexOf(sound)) {
        case engine::IndexOf(Sound::Shot):
            return Shot();
        case engine::IndexOf(Sound::FireballShot):
            return FireballShot();
        case engine::IndexOf(Sound::Hit):
            return Hit();
        case engine::IndexOf(Sound::BlockDestroyed):
            return BlockDestroyed();
        case engine::IndexOf(Sound::BombBlast):
            return BombBlast();
        case engine::IndexOf(Sound::BlockSplit):
            return BlockSplit();
        case engine::IndexOf(Sound::BlockDrift):
            return BlockDrift();
        case engine::IndexOf(Sound::ShieldHit):
            return ShieldHit();
        case engine::IndexOf(Sound::ShieldBroken):
            return ShieldBroken();
        case engine::IndexOf(Sound::BossHit):
            return BossHit();
        case engine::IndexOf(Sound::BossDeath):
            return BossDeath();
        case engine::IndexOf(Sound::PowerUpOpened):
            return PowerUpOpened();
        case engine::IndexOf(Sound::PowerUpEnded):
            return PowerUpEnded();
        case engine::IndexOf(Sound::Slide):
            return Slide();
        case engine::IndexOf(Sound::Coin):
            return Coin();
        case engine::IndexOf(Sound::Gem):
            return Gem();
        case engine::IndexOf(Sound::Heart):
            return Heart();
        case engine::IndexOf(Sound::WaveCaption):
            return WaveCaption();
        case engine::IndexOf(Sound::BonusStage):
            return BonusStage();
        case engine::IndexOf(Sound::Win):
            return Win();
        case engine::IndexOf(Sound::Lose):
            return Lose();
        case engine::IndexOf(Sound::Button):
            return Button();
        case engine::IndexOf(Sound::Toast):
            return Toast();
        case engine::IndexOf(Sound::Locked):
            return Locked();
        case engine::IndexOf(Sound::Unaffordable):
            return Unaffordable();
        case engine::IndexOf(Sound::CountTick):
            return CountTick();
        default:
            break;
    }
    // An id without a case gets a default score to which no notes were added, and no error is
    // raised.
    return {};
}
