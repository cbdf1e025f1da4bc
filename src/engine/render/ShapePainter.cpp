/*
 * Turns shape, icon and line items into coloured triangles in device pixels, appended to a batch
 * from back to front: halo, border, body, gloss. Paint builds an outline in device space, cuts it
 * to the fill share and hands it to PaintOutlined, while icons take their own path and repeat the
 * cut for each layer. The scratch vectors are members that the steps reuse, so an outline or
 * triangle list holds only until the next step that writes the same vector.
 */
#include "engine/render/ShapePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/IconShapes.h"
#include "engine/render/Styles.h"
#include "engine/render/Tessellator.h"

namespace engine {
namespace {

Color Lighten(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
Color Darken(Color c, float k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// A vector of almost no length gives {1, 0}, so an axis scaled to zero yields a usable direction
// instead of a division by zero.
Vector2 Normalized(Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-12f ? v / length : Vector2{1, 0};
}

// Needs at least one point, since front() is read before the loop. Top is the smallest y, as
// device y grows downwards.
void VerticalRange(std::span<const Vector2> outline, float& top, float& bottom) {
    top = outline.front().y;
    bottom = top;
    for (const Vector2& p : outline) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
}

// The border's colour: the body's darkened, or the look's own faded with the body.
Color BorderColor(const ShapeStyle& style, Color body) {
    if (style.outlineFromBody) return Darken(body, 0.4f);
    return WithAlpha(style.outlineColor, style.outlineColor.a * body.a);
}

// The halo's opacity follows the body's, so both fade together: glowAlpha 0.55 on a
// half-transparent body gives 0.275. A look with its own glow colour multiplies in that colour's
// alpha as well.
Color GlowColor(const ShapeStyle& style, Color body) {
    const Color base = style.glowFromBody ? body : style.glowColor;
    const float alpha = style.glowAlpha * body.a * (style.glowFromBody ? 1 : style.glowColor.a);
    return WithAlpha(base, alpha);
}

}  // namespace

// Pixels, with a floor of 2 so that small shapes keep a visible halo: glow 0.5 reaches 20 on a 40
// pixel side, but 2 rather than 1.5 on a 3 pixel side.
float ShapePainter::GlowReach(const ShapeStyle& style, float minSidePixels) {
    if (style.glow <= 0) return 0;
    return std::max(2.0f, style.glow * minSidePixels);
}

// An empty result stands for a convex outline. Otherwise the span may view triangles_, so the next
// call that triangulates overwrites it; finish with one result before asking for another.
std::span<const uint32_t> ShapePainter::TrianglesFor(std::span<const Vector2> outline, bool convex,
                                                     std::span<const uint32_t> given) {
    if (convex) return {};
    if (!given.empty()) return given;
    Tessellator::Triangulate(outline, triangles_);
    return triangles_;
}

void ShapePainter::ApplyFill(const DrawItem& item, const Placement& toDevice,
                             std::vector<Vector2>& outline) {
    // Cut at the fill's share of the width, left to right in the shape's own frame.
    const float cut = -item.size.x * 0.5f + item.fill * item.size.x;
    // With size.x 4 and fill 0.25 the cut is at -2 + 1 = -1. With size.x -4 it is at 2 - 1 = 1,
    // and the normal flips too, so the kept quarter still starts at the mirrored left edge.
    const Vector2 point = toDevice.Apply({cut, 0});
    const Vector2 normal = Normalized(toDevice.axisX) * (item.size.x < 0 ? -1.0f : 1.0f);
    Tessellator::Clip(outline, point, normal, scratch_);
    // The clipped points are swapped in rather than copied, so the outline passed in must not be
    // scratch_ itself.
    outline.swap(scratch_);
}

void ShapePainter::Paint(GeometryBatch& batch, const DrawItem& item, const Placement& toDevice,
                         bool yDown) {
    const ShapeStyle& style = Styles::Find(item.style);
    const Color body = item.color * style.tint;
    if (body.a <= 0 || item.fill <= 0) return;
    // Measured in device pixels, with fabs because a negative size only means a flip. It stays the
    // full shape's side even when fill cuts the outline, so border and glow widths don't shrink as
    // a bar empties.
    const float minSide = std::min(toDevice.axisX.Magnitude() * std::fabs(item.size.x),
                                   toDevice.axisY.Magnitude() * std::fabs(item.size.y));
    bool convex = true;
    switch (item.shape) {
        case ShapeKind::RoundedRect:
            Tessellator::RoundedRect(outline_, item.size, item.cornerRadius, toDevice);
            break;
        case ShapeKind::Circle:
            Tessellator::Ellipse(outline_, item.size, toDevice);
            break;
        case ShapeKind::Polygon:
            if (item.polygon == nullptr || item.polygon->size() < 3) return;
            outline_.clear();
            for (const Vector2& p : *item.polygon) {
                outline_.push_back(toDevice.Apply({p.x * item.size.x, p.y * item.size.y}));
            }
            convex = Tessellator::IsConvex(outline_);
            break;
        case ShapeKind::Icon:
            // Icons leave here because their fill cut is made layer by layer.
            PaintIcon(batch, item, style, body, toDevice, yDown, minSide);
            return;
    }
    // Cutting before painting makes the halo and border follow the cut edge. A straight cut keeps
    // a convex outline convex, so the flag from above still holds.
    if (item.fill < 1) {
        ApplyFill(item, toDevice, outline_);
        if (outline_.size() < 3) return;
    }
    PaintOutlined(batch, style, body, minSide, convex);
}

void ShapePainter::PaintOutlined(GeometryBatch& batch, const ShapeStyle& style, Color body,
                                 float minSidePixels, bool convex) {
    if (style.glow > 0) {
        // Two bands give the halo a soft, roughly quadratic falloff instead of a hard ramp.
        const float reach = GlowReach(style, minSidePixels);
        const Color glow = GlowColor(style, body);
        const Color middle = WithAlpha(glow, glow.a * 0.4f);
        // With a reach of 20 pixels, opacity drops to 40% at 7 pixels and to zero at 20. Both
        // rings share the middle colour where they meet, so no seam shows.
        Tessellator::Ring(batch, outline_, 0, glow, reach * 0.35f, middle);
        Tessellator::Ring(batch, outline_, reach * 0.35f, middle, reach, WithAlpha(glow, 0));
    }
    const std::span<const uint32_t> triangles = TrianglesFor(outline_, convex, {});
    const std::vector<Vector2>* bodyOutline = &outline_;
    if (style.outline > 0) {
        // Never thinner than a pixel: an outline of 0.05 on a 12 pixel side would be 0.6 and
        // becomes 1. The whole shape is filled in the border's colour, then the inset body covers
        // all but the rim.
        const float width = std::max(1.0f, style.outline * minSidePixels);
        Tessellator::Fill(batch, outline_, engine::Paint::Solid(BorderColor(style, body)),
                          triangles);
        // Moving every point inwards keeps the outline's order, so its triangles still fit.
        Tessellator::Offset(outline_, -width, inner_);
        bodyOutline = &inner_;
    }
    float top = 0;
    float bottom = 0;
    // Measured on the inset body, so the gradient's full range falls inside the border.
    VerticalRange(*bodyOutline, top, bottom);
    // For shade 0.16 and a channel of 0.5, the top becomes 0.556 (lightened by 0.112) and the
    // bottom 0.42.
    const engine::Paint paint =
        style.shade > 0 ? engine::Paint::Linear({0, top}, Lighten(body, style.shade * 0.7f),
                                                {0, bottom}, Darken(body, style.shade))
                        : engine::Paint::Solid(body);
    Tessellator::Fill(batch, *bodyOutline, paint, triangles);

    // Under 4 pixels the inset of at least 1 on each side would leave next to no room for a
    // highlight.
    if (style.gloss > 0 && minSidePixels >= 4) {
        const float inset = std::max(1.0f, 0.07f * minSidePixels);
        Tessellator::Offset(*bodyOutline, -inset, scratch_);
        const float middle = (top + bottom) * 0.5f;
        Tessellator::Clip(scratch_, {0, middle}, {0, 1}, gloss_);
        if (gloss_.size() >= 3) {
            float glossTop = 0;
            float glossBottom = 0;
            VerticalRange(gloss_, glossTop, glossBottom);
            const engine::Paint shine = engine::Paint::Linear(
                {0, glossTop}, {1, 1, 1, style.gloss * body.a}, {0, middle}, {1, 1, 1, 0});
            // This may rewrite triangles_, which the body's triangles can be viewing, so it has to
            // come after the body's fill.
            Tessellator::Fill(batch, gloss_, shine, TrianglesFor(gloss_, convex, {}));
        }
    }
}

void ShapePainter::PaintIcon(GeometryBatch& batch, const DrawItem& item, const ShapeStyle& style,
                             Color body, const Placement& toDevice, bool yDown,
                             float minSidePixels) {
    // The larger side picks the icon's geometry, while the smaller one sets glow and border
    // widths.
    const float pixelSize = std::max(toDevice.axisX.Magnitude() * std::fabs(item.size.x),
                                     toDevice.axisY.Magnitude() * std::fabs(item.size.y));
    const Icon& icon = IconShapes::Get(item.icon, pixelSize);
    if (icon.layers.empty()) return;
    // Folds the item's size into the axes and flips y where local y points down, so layer points
    // need a single transform.
    const Placement iconToDevice = Placement::Compose(
        toDevice, Placement{{0, 0}, {item.size.x, 0}, {0, yDown ? -item.size.y : item.size.y}});
    if (style.glow > 0) {
        // Icons are not convex: a round halo behind them reads better than one that follows
        // every notch.
        const float reach = GlowReach(style, minSidePixels);
        const float sx = toDevice.axisX.Magnitude();
        const float sy = toDevice.axisY.Magnitude();
        // Converts the reach back to local units, for both sides: at 50 pixels per unit, a reach
        // of 25 adds 1 unit. An axis of zero length adds nothing, which avoids dividing by zero.
        const Vector2 size{std::fabs(item.size.x) + (sx > 0 ? 2 * reach / sx : 0),
                           std::fabs(item.size.y) + (sy > 0 ? 2 * reach / sy : 0)};
        Tessellator::Ellipse(scratch_, size, toDevice);
        const Color glow = GlowColor(style, body);
        Tessellator::Radial(batch, toDevice.origin, glow, scratch_, WithAlpha(glow, 0));
    }
    const float border = style.outline > 0 ? std::max(1.0f, style.outline * minSidePixels) : 0;
    const bool cut = item.fill < 1;
    for (const IconLayer& layer : icon.layers) {
        outline_.clear();
        for (const Vector2& p : layer.points) outline_.push_back(iconToDevice.Apply(p));
        bool convex = layer.triangles.empty();
        std::span<const uint32_t> triangles = layer.triangles;
        if (cut) {
            // Uses toDevice, not iconToDevice: the cut is measured in the item's units, and the
            // icon's axes already contain the size.
            ApplyFill(item, toDevice, outline_);
            // Only this layer is skipped, as another may still reach into the kept share.
            if (outline_.size() < 3) continue;
            convex = Tessellator::IsConvex(outline_);
            // Clipping changes the points, so the layer's stored indices no longer apply.
            triangles = TrianglesFor(outline_, convex, {});
        }
        const Color color = layer.color * body;
        if (border > 0 && layer.silhouette) {
            // Here the border grows outwards and the layer keeps its size, unlike the inset body
            // of other shapes.
            Tessellator::Offset(outline_, border, inner_);
            Tessellator::Fill(batch, inner_, engine::Paint::Solid(BorderColor(style, color)),
                              triangles);
        }
        Tessellator::Fill(batch, outline_, engine::Paint::Solid(color), triangles);
    }
}

void ShapePainter::PaintLine(GeometryBatch& batch, Vector2 from, Vector2 to, float widthPixels,
                             Color c0, Color c1, const ShapeStyle& style) {
    const Vector2 d = to - from;
    const float length = d.Magnitude();
    // Without length there is no direction to build the sides from, and the division below would
    // fail.
    if (length < 1e-3f || widthPixels <= 0) return;
    float alpha = 1;
    // A width of 0.25 is drawn one pixel wide at a quarter of the opacity.
    if (widthPixels < 1) {
        alpha = widthPixels;
        widthPixels = 1;
    }
    c0 = c0 * style.tint;
    c1 = c1 * style.tint;
    c0.a *= alpha;
    c1.a *= alpha;
    // Half the width, at right angles to the line: from (0,0) to (10,0) at width 4 this is (0,2),
    // giving corners at y 2 and -2.
    const Vector2 n = Vector2{-d.y, d.x} / length * (widthPixels * 0.5f);
    outline_.clear();
    outline_.push_back(from + n);
    outline_.push_back(to + n);
    outline_.push_back(to - n);
    outline_.push_back(from - n);
    if (style.glow > 0) {
        const float reach = GlowReach(style, widthPixels);
        // Takes the start colour, after tint and thinning, for the whole halo, even when the line
        // fades to another colour.
        const Color glow = GlowColor(style, c0);
        Tessellator::Ring(batch, outline_, 0, glow, reach, WithAlpha(glow, 0));
    }
    Tessellator::Fill(batch, outline_, engine::Paint::Linear(from, c0, to, c1));
}

}  // namespace engine
