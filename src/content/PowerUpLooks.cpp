/*
 * Builds the five power-up boxes' looks and hands them to the engine's style registry. One helper
 * sets the shading, gloss and glow they share around a name and a hue; the freeze box starts from
 * that result and adds to it.
 */
#include "content/PowerUpLooks.h"

#include "content/Palette.h"
#include "engine/render/ShapeStyle.h"
#include "engine/render/Styles.h"

namespace {

using engine::Color;
using engine::ShapeStyle;

// A power-up box: its hue over white, a glow of the same hue and a bright gloss.
ShapeStyle PowerUp(std::string_view name, Color hue) {
    ShapeStyle s;
    s.name = name;
    s.tint = hue;
    s.shade = 0.14f;
    s.gloss = 0.3f;
    s.glow = 0.6f;
    s.glowAlpha = 0.6f;
    return s;
}

ShapeStyle Freeze() {
    ShapeStyle s = PowerUp(PowerUpLooks::kFreeze, Palette::PowerFreeze);
    // With outlineFromBody off, the near-white outlineColor below applies instead of one derived
    // from the icy hue.
    s.outline = 0.05f;
    s.outlineFromBody = false;
    s.outlineColor = Color::FromBytes(235, 250, 255, 220);
    return s;
}

}  // namespace

void PowerUpLooks::Install() {
    for (const ShapeStyle& style : {
             PowerUp(kFireball, Palette::PowerFireball),
             Freeze(),
             PowerUp(kDoubleRate, Palette::PowerDoubleRate),
             PowerUp(kDoubleDamage, Palette::PowerDoubleDamage),
             PowerUp(kDoubleShoot, Palette::PowerDoubleShoot),
         }) {
        engine::Styles::Add(style);
    }
}
