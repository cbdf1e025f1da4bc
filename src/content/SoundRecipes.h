#pragma once
// Every sound of the game as a score for the synthesiser: each effect a few layered notes, each
// music loop patterns on a handful of instruments. The recipes live here and nowhere else.

#include "content/Sounds.h"
#include "engine/audio/SynthScore.h"

class SoundRecipes {
public:
    static engine::SynthScore ScoreOf(engine::SoundId sound);

    // The two loops, written out in MusicScores.cpp.
    static engine::SynthScore MenuMusic();
    static engine::SynthScore PlayMusic();

private:
    static engine::SynthScore Effect(engine::SoundId sound);
};
