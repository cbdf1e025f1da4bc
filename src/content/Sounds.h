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
    static constexpr int kCount = 28;

    // Hands the list and its scores to the engine (GameContent::Install does).
    static void Install();
};
