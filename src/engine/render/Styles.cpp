/*
 * Holds the table of named looks that ShapeCache finds by name. The table is built on first use
 * with the built-in looks and afterwards grows only by Add, which appends. Entries are never moved
 * or removed, so a reference from Find stays valid and its address can stand for the look, as it
 * does in ShapeCache's key.
 */
#include "engine/render/Styles.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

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
    s.glow = 0.9f;
    s.glowAlpha = 0.55f;
    return s;
}

// Glow without shade, gloss or border lets ShapeCache bake this look opaque and fade the copy, so
// one texture serves each alpha.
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
    s.outline = 0.012f;
    // Without this the border would be the body's colour darkened and the translucent white below
    // would go unused.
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

// A fixed array, because a growing vector would move the looks and break references already handed
// out.
struct Table {
    std::array<ShapeStyle, Styles::kMaxStyles> styles;
    size_t count = 0;
    std::span<const ShapeStyle> All() const { return {styles.data(), count}; }
};

Table& Looks() {
    static Table table = [] {
        Table built;
        // Flat has to come first: Find falls back to entry 0. These ten leave 22 of the 32 places
        // for Add.
        for (const ShapeStyle& style : {Flat(), Glossy(), Outline(), Glow(), Block(), Tile(),
                                        Bullet(), Pickup(), Panel(), Button()}) {
            built.styles[built.count++] = style;
        }
        return built;
    }();
    return table;
}

}  // namespace

const ShapeStyle& Styles::Find(std::string_view name) {
    const std::span<const ShapeStyle> table = Looks().All();
    if (name.empty()) return table[0];
    for (const ShapeStyle& style : table) {
        if (style.name == name) return style;
    }
    return table[0];
}

bool Styles::Exists(std::string_view name) {
    if (name.empty()) return true;
    for (const ShapeStyle& style : Looks().All()) {
        if (style.name == name) return true;
    }
    return false;
}

std::span<const ShapeStyle> Styles::All() {
    return Looks().All();
}

void Styles::Add(const ShapeStyle& style) {
    Table& table = Looks();
    if (style.name.empty() || Exists(style.name)) {
        Log::Error("A look of the name \"" + std::string(style.name) + "\" is known already");
        return;
    }
    if (table.count == table.styles.size()) {
        Log::Error("No room for the look \"" + std::string(style.name) + "\"");
        return;
    }
    // The name is copied as a view, not its characters. A span taken from All earlier keeps its
    // old length and misses this look.
    table.styles[table.count++] = style;
}

}  // namespace engine
