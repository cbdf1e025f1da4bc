#pragma once
// Paints one shape or line item in device pixels, with its named look: glow behind, border,
// shaded body, gloss on top; icons layer by layer. Keeps its scratch outlines between items so
// a frame's painting does not allocate once warm.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/ShapeStyle.h"

namespace engine {

class ShapePainter {
public:
    // `toDevice` maps the item's local units to device pixels; `yDown` says local y points down
    // the screen (canvas items), so icons are turned upright.
    void Paint(GeometryBatch& batch, const DrawItem& item, const Placement& toDevice, bool yDown);
    // A straight line of `widthPixels`, fading from c0 to c1; thinner than a pixel it fades out
    // instead of vanishing.
    void PaintLine(GeometryBatch& batch, Vector2 from, Vector2 to, float widthPixels, Color c0,
                   Color c1, const ShapeStyle& style);

    // How far a look's glow reaches beyond a shape whose smaller side is that many pixels.
    static float GlowReach(const ShapeStyle& style, float minSidePixels);

private:
    void PaintOutlined(GeometryBatch& batch, const ShapeStyle& style, Color body,
                       float minSidePixels, bool convex);
    void PaintIcon(GeometryBatch& batch, const DrawItem& item, const ShapeStyle& style, Color body,
                   const Placement& toDevice, bool yDown, float minSidePixels);
    void ApplyFill(const DrawItem& item, const Placement& toDevice, std::vector<Vector2>& outline);
    std::span<const uint32_t> TrianglesFor(std::span<const Vector2> outline, bool convex,
                                           std::span<const uint32_t> given);

    std::vector<Vector2> outline_;
    std::vector<Vector2> inner_;
    std::vector<Vector2> scratch_;
    std::vector<Vector2> gloss_;
    std::vector<uint32_t> triangles_;
};

}  // namespace engine
