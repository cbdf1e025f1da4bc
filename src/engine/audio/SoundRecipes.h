#pragma once
// Every sound of the game as a score for the synthesiser: each effect a few layered notes, each
// music loop patterns on a handful of instruments. The recipes live here and nowhere else.

#include "engine/audio/Sound.h"
#include "engine/audio/SynthScore.h"

namespace engine {

class SoundRecipes {
public:
    static SynthScore ScoreOf(Sound sound);

    // The two loops, written out in MusicScores.cpp.
    static SynthScore MenuMusic();
    static SynthScore PlayMusic();

private:
    static SynthScore Effect(Sound sound);
};

}  // namespace engine
