#pragma once
// Every sound of the game as a score for the synthesiser: each effect a few layered notes, each
// music loop patterns on a handful of instruments. The recipes live here and nowhere else.

#include "content/Sounds.h"
#include "engine/audio/SynthScore.h"

class SoundRecipes {
public:
    static engine::SynthScore ScoreOf(engine::SoundId sound);

    // The loops, written out in MusicScores.cpp: the menu's, and the play's in the colour of
    // ground `ground` (Sound::PlayMusicOf).
    static engine::SynthScore MenuMusic();
    static engine::SynthScore PlayMusic(int ground = 0);

private:
    static engine::SynthScore Effect(engine::SoundId sound);
};
