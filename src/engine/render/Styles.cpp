/*
 * Builds the fixed table of named looks and finds entries in it by name. Small functions each fill
 * in one look, setting only what differs from ShapeStyle's defaults. Lookups scan the table in
 * order and compare names exactly.
 */
#include "engine/render/Styles.h"

#include <array>

#include "engine/render/Palette.h"

namespace engine {
namespace {

ShapeStyle Flat() {
    ShapeStyle s;
    s.name = Styles::kFlat;
    return s;
}

ShapeStyle Glossy() {
    ShapeStyle s;
    s.name = Styles::kGlossy;
    s.shade = 0.12f;
    s.gloss = 0.32f;
    return s;
}

ShapeStyle Outline() {
    ShapeStyle s;
    s.name = Styles::kOutline;
    s.outline = 0.08f;
    return s;
}

ShapeStyle Glow() {
    ShapeStyle s;
    s.name = Styles::kGlow;
    s.glow = 0.5f;
    s.glowAlpha = 0.55f;
    return s;
}

ShapeStyle Block() {
    ShapeStyle s;
    s.name = Styles::kBlock;
    s.shade = 0.14f;
    s.gloss = 0.22f;
    s.outline = 0.05f;
    return s;
}

ShapeStyle Tile() {
    ShapeStyle s;
    s.name = Styles::kTile;
    s.shade = 0.07f;
    return s;
}

ShapeStyle Bullet() {
    ShapeStyle s;
    s.name = Styles::kBullet;
    s.gloss = 0.25f;
    // Wide for its size: a 10 pixel bullet gets a 9 pixel halo on each side.
    s.glow = 0.9f;
    s.glowAlpha = 0.55f;
    return s;
}

ShapeStyle Pickup() {
    ShapeStyle s;
    s.name = Styles::kPickup;
    s.glow = 0.3f;
    s.glowAlpha = 0.35f;
    return s;
}

ShapeStyle Panel() {
    ShapeStyle s;
    s.name = Styles::kPanel;
    s.shade = 0.05f;
    // Thin even on large panels: 400 pixels gives 4.8, while 60 gives 0.72, which the painter
    // raises to one pixel.
    s.outline = 0.012f;
    s.outlineFromBody = false;
    s.outlineColor = Color::FromBytes(255, 255, 255, 40);
    return s;
}

ShapeStyle Button() {
    ShapeStyle s;
    s.name = Styles::kButton;
    s.shade = 0.16f;
    s.gloss = 0.25f;
    s.outline = 0.06f;
    return s;
}

// A power-up box: its hue over white, a glow of the same hue and a bright gloss.
ShapeStyle PowerUp(std::string_view name, Color hue) {
    ShapeStyle s;
    // The name is a view, not a copy, so its text must outlive the table; the constants in Styles
    // do.
    s.name = name;
    s.tint = hue;
    s.shade = 0.14f;
    s.gloss = 0.3f;
    s.glow = 0.6f;
    s.glowAlpha = 0.6f;
    return s;
}

ShapeStyle Freeze() {
    ShapeStyle s = PowerUp(Styles::kFreeze, Palette::PowerFreeze);
    s.outline = 0.05f;
    s.outlineFromBody = false;
    s.outlineColor = Color::FromBytes(235, 250, 255, 220);
    return s;
}

// Built on first use and kept until exit, so references to its looks stay valid; ShapeCache's keys
// hold such pointers. Flat must stay first, because Find falls back to entry 0. Change the array's
// size along with the list: too small a size won't compile, too large a one leaves nameless looks
// at the end.
const std::array<ShapeStyle, 15>& Table() {
    static const std::array<ShapeStyle, 15> table = {
        Flat(),
        Glossy(),
        Outline(),
        Glow(),
        Block(),
        Tile(),
        Bullet(),
        Pickup(),
        Panel(),
        Button(),
        PowerUp(Styles::kFireball, Palette::PowerFireball),
        Freeze(),
        PowerUp(Styles::kDoubleRate, Palette::PowerDoubleRate),
        PowerUp(Styles::kDoubleDamage, Palette::PowerDoubleDamage),
        PowerUp(Styles::kDoubleShoot, Palette::PowerDoubleShoot),
    };
    return table;
}

}  // namespace

// Always returns a look and logs nothing, so callers need no null check.
const ShapeStyle& Styles::Find(std::string_view name) {
    const auto& table = Table();
    if (name.empty()) return table[0];
    for (const ShapeStyle& style : table) {
        if (style.name == name) return style;
    }
    return table[0];
}

// Separates a real match from Find's silent fallback, and must accept the same names, including
// the empty one.
bool Styles::Exists(std::string_view name) {
    if (name.empty()) return true;
    for (const ShapeStyle& style : Table()) {
        if (style.name == name) return true;
    }
    return false;
}

std::span<const ShapeStyle> Styles::All() {
    return Table();
}

}  // namespace engine
