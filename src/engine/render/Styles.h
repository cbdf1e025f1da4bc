#pragma once
// The named looks every renderer can take: "flat" (the default, also ""), "glossy", "outline",
// "glow", the looks of blocks, ground tiles, bullets and pickups, and one per power-up box
// (named as the boxes' materials are).

#include <span>
#include <string_view>

#include "engine/render/ShapeStyle.h"

namespace engine {

class Styles {
public:
    static constexpr std::string_view kFlat = "flat";
    static constexpr std::string_view kGlossy = "glossy";
    static constexpr std::string_view kOutline = "outline";
    static constexpr std::string_view kGlow = "glow";
    static constexpr std::string_view kBlock = "block";
    static constexpr std::string_view kTile = "tile";
    static constexpr std::string_view kBullet = "bullet";
    static constexpr std::string_view kPickup = "pickup";
    static constexpr std::string_view kPanel = "panel";
    static constexpr std::string_view kButton = "button";
    static constexpr std::string_view kFireball = "Fireball_mat";
    static constexpr std::string_view kFreeze = "Freeze_mat";
    static constexpr std::string_view kDoubleRate = "DoubleRate_mat";
    static constexpr std::string_view kDoubleDamage = "DoubleDamage_mat";
    static constexpr std::string_view kDoubleShoot = "DoubleBullets_mat";

    // The look of that name; "" is flat. An unknown name gives flat.
    static const ShapeStyle& Find(std::string_view name);
    // Whether the name is known ("" is); renderers log unknown names once, when they are set.
    static bool Exists(std::string_view name);
    static std::span<const ShapeStyle> All();
};

}  // namespace engine
