#pragma once
// Procedural icons, each a stack of flat coloured contours in a unit box centred on 0, y up. The
// game draws them (its ids and drawings are its own) and installs the drawing once; each is
// drawn, triangulated and simplified into its levels of detail once, on first use.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"

namespace engine {

struct IconLayer {
    std::vector<Vector2> points;
    std::vector<uint32_t> triangles;  // empty when the contour is convex
    Color color;                      // multiplied by the shape's colour
    bool silhouette = false;          // part of the outer shape: takes a style's border
};

struct Icon {
    std::vector<IconLayer> layers;
};

class IconShapes {
public:
    // Icons come in levels of detail: the full drawing, and simplified copies for smaller
    // sizes on screen, each within a fifth of a pixel of the drawing at that size.
    static constexpr int kLevels = 6;
    // The drawing of an icon by id, in full.
    using DrawFn = Icon (*)(IconKind kind);

    // Icons 0 to count - 1 are drawn by `draw`. Before the first icon is asked for.
    static void Install(int count, DrawFn draw);

    // The icon of that kind, in full; None (and any id not drawn) is an icon without layers.
    static const Icon& Get(IconKind kind);
    // The simplest level that still looks exact when the icon spans that many pixels.
    static const Icon& Get(IconKind kind, float pixelSize);
    // The largest size in pixels a level is drawn at (the last level has no limit).
    static float LevelLimit(int level);
};

}  // namespace engine
