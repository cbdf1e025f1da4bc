#pragma once
// The power-up boxes' looks, one hue each, named as the boxes' materials are: added to the
// engine's named looks by Install.

#include <string_view>

struct PowerUpLooks {
    static constexpr std::string_view kFireball = "Fireball_mat";
    static constexpr std::string_view kFreeze = "Freeze_mat";
    static constexpr std::string_view kDoubleRate = "DoubleRate_mat";
    static constexpr std::string_view kDoubleDamage = "DoubleDamage_mat";
    static constexpr std::string_view kDoubleShoot = "DoubleBullets_mat";

    static void Install();
};
