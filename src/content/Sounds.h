#pragma once
// The game's sounds by name, and how each one plays: the level its buffer is normalised to, how
// many copies may sound at once, how it ranks when the mix is full, and how far its pitch wanders
// between plays (Sounds.cpp). Their scores are in SoundRecipes.cpp and MusicScores.cpp.

#include "engine/audio/SoundCatalogue.h"

// In the order of the table in Sounds.cpp.
struct Sound {
    static constexpr engine::SoundId Shot{0};
    static constexpr engine::SoundId FireballShot{1};
    static constexpr engine::SoundId Hit{2};
    static constexpr engine::SoundId BlockDestroyed{3};
    static constexpr engine::SoundId BombBlast{4};
    static constexpr engine::SoundId BossHit{5};
    static constexpr engine::SoundId BossDeath{6};
    static constexpr engine::SoundId PowerUpOpened{7};
    static constexpr engine::SoundId PowerUpEnded{8};
    static constexpr engine::SoundId Slide{9};
    static constexpr engine::SoundId Coin{10};
    static constexpr engine::SoundId Gem{11};
    static constexpr engine::SoundId Heart{12};
    static constexpr engine::SoundId WaveCaption{13};
    static constexpr engine::SoundId BonusStage{14};
    static constexpr engine::SoundId Win{15};
    static constexpr engine::SoundId Lose{16};
    static constexpr engine::SoundId Button{17};
    static constexpr engine::SoundId Toast{18};
    static constexpr engine::SoundId Locked{19};
    static constexpr engine::SoundId Unaffordable{20};
    static constexpr engine::SoundId CountTick{21};
    static constexpr engine::SoundId MenuMusic{22};
    static constexpr engine::SoundId PlayMusic{23};
    static constexpr engine::SoundId BlockSplit{24};
    static constexpr engine::SoundId BlockDrift{25};
    static constexpr engine::SoundId ShieldHit{26};
    static constexpr engine::SoundId ShieldBroken{27};
    // The play loop of each ground after the first (PlayMusic is the green ground's): the
    // same arrangement in the ground's own key, lead voice and drum feel. Rendered when first
    // wanted.
    static constexpr engine::SoundId PlayMusicPink{28};
    static constexpr engine::SoundId PlayMusicBlue{29};
    static constexpr engine::SoundId PlayMusicYellow{30};
    static constexpr engine::SoundId PlayMusicOrange{31};
    static constexpr engine::SoundId PlayMusicGrey{32};
    static constexpr engine::SoundId PlayMusicTeal{33};
    static constexpr engine::SoundId PlayMusicRed{34};
    static constexpr int kCount = 35;

    // One play loop a ground, in the order of the grounds (Data::TileMapColor, from 0).
    static constexpr int kPlayLoops = 8;
    // The play loop of ground `ground` (0 to kPlayLoops - 1; any other is the first's).
    static constexpr engine::SoundId PlayMusicOf(int ground) {
        if (ground <= 0 || ground >= kPlayLoops) return PlayMusic;
        return engine::SoundId(static_cast<uint8_t>(engine::IndexOf(PlayMusicPink) + ground - 1));
    }
    // Which ground's loop `sound` is, or -1 for any other sound.
    static constexpr int GroundOfPlayMusic(engine::SoundId sound) {
        if (sound == PlayMusic) return 0;
        const int index = engine::IndexOf(sound) - engine::IndexOf(PlayMusicPink);
        return index >= 0 && index < kPlayLoops - 1 ? index + 1 : -1;
    }

    // Hands the list and its scores to the engine (GameContent::Install does).
    static void Install();
};
