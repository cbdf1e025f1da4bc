#pragma once
// The named looks every renderer can take: "flat" (the default, also ""), "glossy", "outline",
// "glow", the looks of blocks, ground tiles, bullets, pickups, panels and buttons, and those the
// game adds of its own.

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
    // Room for the game's own looks beside these.
    static constexpr int kMaxStyles = 32;

    // The look of that name; "" is flat. An unknown name gives flat.
    static const ShapeStyle& Find(std::string_view name);
    // Whether the name is known ("" is); renderers log unknown names once, when they are set.
    static bool Exists(std::string_view name);
    static std::span<const ShapeStyle> All();
    // A look of the game's, found by its name from now on; its name must outlive the program.
    // A name already known, or no room left, logs an error and changes nothing.
    static void Add(const ShapeStyle& style);
};

}  // namespace engine
