#pragma once
// The game's procedural icons (coins, gems, hearts, the lock, stars, the five power-ups, the
// boss's faces, the pointing hand and the settings' cog) by id; their drawings are in
// IconPaths.cpp, as paths in a unit box centred on 0, y up, layered from the back.

#include "engine/render/DrawItem.h"

struct Icons {
    static constexpr engine::IconKind Coin{1};
    static constexpr engine::IconKind Gem{2};
    static constexpr engine::IconKind Heart{3};
    static constexpr engine::IconKind Lock{4};
    static constexpr engine::IconKind Star{5};
    static constexpr engine::IconKind Fireball{6};
    static constexpr engine::IconKind DoubleShoot{7};
    static constexpr engine::IconKind DoubleRate{8};
    static constexpr engine::IconKind DoubleDamage{9};
    static constexpr engine::IconKind Freeze{10};
    static constexpr engine::IconKind BossFaceCalm{11};
    static constexpr engine::IconKind BossFaceAngry{12};
    static constexpr engine::IconKind BossFaceHurt{13};
    static constexpr engine::IconKind BossFaceDefeated{14};
    static constexpr engine::IconKind PointingHand{15};
    static constexpr engine::IconKind Gear{16};
    // The ids run from None (0) to Gear.
    static constexpr int kCount = 17;

    // Hands the drawings to the engine's icon store (GameContent::Install does).
    static void Install();
};
