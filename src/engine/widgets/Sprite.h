#pragma once
// What an image shows: a procedural shape or icon, with the nominal texture size that "original
// size" sets a widget to. All art is vector drawing, so the size is a number, not a bitmap.

#include "engine/render/DrawItem.h"

namespace engine {

struct Sprite {
    ShapeKind shape = ShapeKind::RoundedRect;
    IconKind icon = IconKind::None;
    // Canvas pixels at scale 1; also the aspect that a preserve-aspect image keeps.
    float width = 100;
    float height = 100;

    static constexpr Sprite Icon(IconKind kind, float width = 100, float height = 100) {
        return {ShapeKind::Icon, kind, width, height};
    }
    static constexpr Sprite Shape(ShapeKind kind, float width = 100, float height = 100) {
        return {kind, IconKind::None, width, height};
    }
    constexpr bool operator==(const Sprite&) const = default;
};

}  // namespace engine
