#pragma once
// One thing to draw this frame, as a renderer hands it over: a shape, a text or a line, in world
// units or in canvas pixels, with the place it takes in the drawing order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// Where an item's coordinates live: the world (through the main camera) or the canvas
// (1080 x 1920 reference pixels from the top-left, letterboxed into the view like the world).
// Local y points up in the world and down on the canvas, like each space's own y; shapes,
// icons and text come out upright in both.
enum class DrawSpace : uint8_t { World, Canvas };

enum class ShapeKind : uint8_t { RoundedRect, Circle, Polygon, Icon };

// An icon by the game's id: IconShapes draws what the game installed (all art is vector
// drawing); None is no icon.
enum class IconKind : uint8_t { None };

enum class TextAlign : uint8_t { Left, Center, Right };

// A 2D affine placement: p' = origin + axisX * p.x + axisY * p.y (rotation and scale in one).
struct Placement {
    Vector2 origin;
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // A direction or offset: the linear part only.
    Vector2 ApplyVector(Vector2 v) const { return axisX * v.x + axisY * v.y; }

    // `inner` first, then `outer`.
    static Placement Compose(const Placement& outer, const Placement& inner) {
        return {outer.Apply(inner.origin), outer.ApplyVector(inner.axisX),
                outer.ApplyVector(inner.axisY)};
    }
    bool operator==(const Placement&) const = default;
};

struct DrawItem {
    enum class Type : uint8_t { Shape, Text, Line };

    Type type = Type::Shape;
    DrawSpace space = DrawSpace::World;

    // Drawing order: layer, then the sorting group's order (or the renderer's own when it has no
    // group), then the sorting unit, then the renderer's order inside its group, then submission
    // order. The frame renderer fills all of these in `base`; renderers only copy them.
    int layer = 1;
    int order = 0;
    int orderInGroup = 0;
    // The sorting group, or the lone renderer, that the item belongs to, numbered in hierarchy
    // order: keeps a group's items together when other renderers share its layer and order.
    int unit = 0;

    Placement placement;  // the shape's or text's frame; its local unit square is centred
    Color color;
    // Shapes.
    ShapeKind shape = ShapeKind::RoundedRect;
    IconKind icon = IconKind::None;
    Vector2 size{1, 1};      // in the placement's local units
    float cornerRadius = 0;  // rounded rectangles, local units
    float fill = 1;          // 0..1: the share drawn, left to right (images' fill amount)
    std::string_view style;  // named look ("" = flat); styles live with the drawing layer
    // Local points scaled by `size`, for ShapeKind::Polygon; they must outlive the frame.
    const std::vector<Vector2>* polygon = nullptr;
    // Text: height of a capital letter in local units; the string must outlive the frame. The
    // placement's origin is the middle of the capitals' height, at the left edge, the centre or
    // the right edge as aligned.
    std::string_view text;
    float textHeight = 0.5f;
    TextAlign align = TextAlign::Center;
    // A dark rim around the letters, as a share of textHeight (0: none), for numbers on colour.
    float textOutline = 0;
    Color outlineColor{0, 0, 0, 0.5f};
    // Text wider than this (local units; 0: no limit) is drawn smaller until it fits.
    float textFitWidth = 0;
    // Lines: two points in the item's space; width in the same units. With an end colour the
    // line fades from `color` at `from` to it at `to`.
    Vector2 from;
    Vector2 to;
    float width = 0.05f;
    std::optional<Color> endColor;

    // Shapes: drawn from the shape cache's texture of the look (false: painted every frame).
    bool cache = true;
    // Shapes that change size every frame (particles): copied, scaled, from the texture of a
    // nearby size instead of one texture per size.
    bool scaledCopy = false;
    // Shapes whose alpha or colour changes from frame to frame (a fade): faded as one from an
    // opaque texture instead of a texture per alpha; whose colour changes (a colour shift):
    // flat ones tinted from the white texture that takes every colour.
    bool fading = false;
    bool tinting = false;
    // Set when an animator's pose moves the item (world space only): `placement` and `color`
    // already include it; the resting ones are kept so that the shape cache copies the resting
    // look's texture through the pose instead of painting one per frame.
    bool posed = false;
    Placement pose;
    Placement restingPlacement;
    Color restingColor;
    float flash = 0;  // 0..1 towards white
};

}  // namespace engine
