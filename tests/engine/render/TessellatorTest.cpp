/*
 * Tests the geometry behind the shapes on two levels. The Tessellator cases turn outlines into
 * triangles and check counts, areas and winding; the ShapePainter cases paint whole draw items or
 * lines into a fresh batch and examine its vertices. Both rely on the feathered rim: each filled
 * edge is drawn from half a pixel inside to half a pixel outside, where alpha reaches zero. That
 * is why expected bounds are half a pixel larger than the shape and opaque areas slightly smaller.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/IconShapes.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/Styles.h"
#include "engine/render/Tessellator.h"

using namespace engine;

namespace {

// One unit is one pixel and the origin stays put, so item sizes below read directly as pixels,
// centred on zero.
const Placement kPixels{{0, 0}, {1, 0}, {0, 1}};

// A look that tints what it draws a pale blue, as a game's power-up boxes may.
std::string_view TintedLook() {
    // The static's initialiser runs once, so the look is registered on the first call and later
    // calls only return its name.
    static const std::string_view name = [] {
        ShapeStyle style;
        style.name = "test-tinted";
        style.tint = Color::FromBytes(140, 225, 255);
        Styles::Add(style);
        return style.name;
    }();
    return name;
}

// Signed: positive for counter-clockwise corners with y up, so (0,0), (1,0), (0,1) gives 0.5 and
// the reverse order -0.5. Callers that only want the size take the absolute value.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The area covered by the batch's triangles with no transparent corner: the interior, without
// the feathered rim.
float OpaqueArea(const GeometryBatch& batch) {
    // Rim triangles each touch a transparent outer vertex and drop out. Areas are summed one by
    // one, so overlapping layers count twice.
    float area = 0;
    for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
        const Vertex& a = batch.vertices[batch.indices[i]];
        const Vertex& b = batch.vertices[batch.indices[i + 1]];
        const Vertex& c = batch.vertices[batch.indices[i + 2]];
        if (a.color.a > 0 && b.color.a > 0 && c.color.a > 0) {
            area += std::fabs(TriangleArea(a.position, b.position, c.position));
        }
    }
    return area;
}

// The box starts inside out so that the first vertex sets both corners. An empty batch leaves low
// above high. Transparent rim vertices count as well.
void Bounds(const GeometryBatch& batch, Vector2& low, Vector2& high) {
    low = {1e9f, 1e9f};
    high = {-1e9f, -1e9f};
    for (const Vertex& v : batch.vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
}

}  // namespace

// Vertices 0 to 3 are the inner ring and 4 to 7 the outer one, in outline order. Four corners need
// two triangles for the body and two for the rim along each edge, 30 indices in all. Both windings
// are tried because the inward direction depends on them; a wrong sign would swap the rings.
TEST(Tessellator, FillMakesAStripAndAOnePixelRimWhoseOuterEdgeIsTransparent) {
    const std::array<Vector2, 4> square{Vector2{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        std::array<Vector2, 4> outline = square;
        if (reversed) std::reverse(outline.begin(), outline.end());
        GeometryBatch batch;
        Tessellator::Fill(batch, outline, Paint::Solid({1, 0, 0, 0.8f}));
        ASSERT_EQ(batch.vertices.size(), 8u);
        EXPECT_EQ(batch.indices.size(), 3u * 2 + 6u * 4);
        for (int i = 0; i < 4; ++i) {
            const Vertex& inner = batch.vertices[i];
            const Vertex& outer = batch.vertices[i + 4];
            // Alpha 0.8 * 255 is 204.
            EXPECT_EQ(inner.color, (Rgba8{255, 0, 0, 204}));
            EXPECT_EQ(outer.color.a, 0);
            EXPECT_EQ(outer.color.r, 255);  // same colour, so the rim fades without darkening
            // Half a pixel inside and half a pixel outside the true edge, on both axes.
            for (float d : {inner.position.x - outline[i].x, inner.position.y - outline[i].y}) {
                EXPECT_FLOAT_EQ(std::fabs(d), 0.5f);
            }
            const float cx = inner.position.x - 5;
            const float ox = outer.position.x - 5;
            // Measured from the centre at 5, the outer ring must lie a full pixel further out,
            // which tells inside from outside where the check above sees only the distance.
            EXPECT_FLOAT_EQ(std::fabs(ox) - std::fabs(cx), 1.0f);
        }
        // Half a pixel is lost on each side, so the 10 by 10 square keeps a 9 by 9 opaque middle.
        EXPECT_NEAR(OpaqueArea(batch), 9.0f * 9.0f, 1e-3f);
    }
}

TEST(Tessellator, FillUsesGivenTrianglesForConcaveOutlines) {
    // An L: a strip or a fan would cover the notch.
    const std::vector<Vector2> l{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    ASSERT_FALSE(Tessellator::IsConvex(l));
    std::vector<uint32_t> triangles;
    EXPECT_TRUE(Tessellator::Triangulate(l, triangles));
    ASSERT_EQ(triangles.size(), 3u * (l.size() - 2));
    float area = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const float a = TriangleArea(l[triangles[i]], l[triangles[i + 1]], l[triangles[i + 2]]);
        EXPECT_GE(a, 0) << "every triangle keeps the outline's winding";
        area += a;
    }
    // No triangle is negative and the sum equals the outline's own area: 200 for the foot plus 100
    // for the upright. A triangle across the notch would break one or the other.
    EXPECT_NEAR(area, Tessellator::SignedArea(l), 1e-3f);
    EXPECT_NEAR(area, 300, 1e-3f);
    GeometryBatch batch;
    Tessellator::Fill(batch, l, Paint::Solid({1, 1, 1, 1}), triangles);
    EXPECT_EQ(batch.vertices.size(), 2 * l.size());
    EXPECT_EQ(batch.indices.size(), triangles.size() + 6 * l.size());
}

// The size is the full width, so the axis of 400 gives a radius of 200. A chord's middle falls
// short of the circle by r (1 - cos(pi / n)); keeping that under 0.2 takes at least 71 points.
TEST(Tessellator, CurvesGetMorePointsAsTheyGrowOnScreen) {
    std::vector<Vector2> small;
    std::vector<Vector2> large;
    Tessellator::Ellipse(small, {1, 1}, Placement{{0, 0}, {4, 0}, {0, 4}});
    Tessellator::Ellipse(large, {1, 1}, Placement{{0, 0}, {400, 0}, {0, 400}});
    EXPECT_GE(small.size(), 8u);
    EXPECT_GT(large.size(), small.size() * 3);
    // Every chord stays within a fifth of a pixel of the true circle of radius 200.
    for (size_t i = 0; i < large.size(); ++i) {
        const Vector2 middle = (large[i] + large[(i + 1) % large.size()]) * 0.5f;
        EXPECT_GT(middle.Magnitude(), 200 - 0.2f);
        EXPECT_NEAR(large[i].Magnitude(), 200, 1e-3f);
    }
    std::vector<Vector2> rect;
    Tessellator::RoundedRect(rect, {4, 2}, 0, Placement{{0, 0}, {50, 0}, {0, 50}});
    EXPECT_EQ(rect.size(), 4u);
    Tessellator::RoundedRect(rect, {4, 2}, 0.5f, Placement{{0, 0}, {50, 0}, {0, 50}});
    EXPECT_GT(rect.size(), 12u);
    EXPECT_TRUE(Tessellator::IsConvex(rect));
    // A pill: the two sides of zero length must not repeat points.
    Tessellator::RoundedRect(rect, {4, 2}, 1, Placement{{0, 0}, {50, 0}, {0, 50}});
    for (size_t i = 0; i < rect.size(); ++i) {
        EXPECT_GT((rect[i] - rect[(i + 1) % rect.size()]).Magnitude(), 1e-3f);
    }
}

TEST(Tessellator, ClipAndOffsetKeepAreasRight) {
    const std::vector<Vector2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<Vector2> half;
    // The part kept lies behind the normal: x from 0 to 4, thus 4 * 10 = 40. With the cut at -1
    // the whole square lies in front and nothing remains.
    Tessellator::Clip(square, {4, 0}, {1, 0}, half);
    EXPECT_NEAR(std::fabs(Tessellator::SignedArea(half)), 40, 1e-4f);
    Tessellator::Clip(square, {-1, 0}, {1, 0}, half);
    EXPECT_TRUE(half.empty());
    std::vector<Vector2> inset;
    // A negative distance shrinks: 2 off each side leaves 6 * 6 = 36, while 1 added to each side
    // makes 12 * 12 = 144.
    Tessellator::Offset(square, -2, inset);
    EXPECT_NEAR(std::fabs(Tessellator::SignedArea(inset)), 36, 1e-4f);
    Tessellator::Offset(square, 1, inset);
    EXPECT_NEAR(std::fabs(Tessellator::SignedArea(inset)), 144, 1e-4f);
}

// The box spans -50 to 50, so a quarter ends at -25 and the rim adds half a pixel at both ends.
// The cut edge gets a rim too, hence the loose area check: 24 * 19 = 456 against a quarter of 99 *
// 19, about 470.
TEST(ShapePainter, FillAmountCutsTheShapeFromTheLeft) {
    DrawItem item;
    item.size = {100, 20};
    item.color = {0, 1, 0, 1};
    ShapePainter painter;
    GeometryBatch full;
    painter.Paint(full, item, kPixels, false);
    item.fill = 0.25f;
    GeometryBatch quarter;
    painter.Paint(quarter, item, kPixels, false);
    Vector2 low, high;
    Bounds(quarter, low, high);
    EXPECT_NEAR(low.x, -50.5f, 1e-3f);
    EXPECT_NEAR(high.x, -25 + 0.5f, 1e-3f);
    EXPECT_NEAR(OpaqueArea(quarter), OpaqueArea(full) * 0.25f, 30.0f);
    item.fill = 0;
    GeometryBatch none;
    painter.Paint(none, item, kPixels, false);
    EXPECT_TRUE(none.Empty());
}

TEST(ShapePainter, LooksAddTheirLayers) {
    DrawItem item;
    item.size = {40, 40};
    item.cornerRadius = 6;
    item.color = {0.5f, 0.5f, 0.5f, 1};
    ShapePainter painter;
    // Captures the item by reference, so the style stays set after the call; later steps must
    // choose their own. An unknown name falls back to the plain look, with the same vertex count.
    auto vertices = [&](std::string_view style) {
        item.style = style;
        GeometryBatch batch;
        painter.Paint(batch, item, kPixels, false);
        return batch.vertices.size();
    };
    const size_t flat = vertices("");
    EXPECT_EQ(vertices("flat"), flat);
    EXPECT_EQ(vertices("no such look"), flat);
    EXPECT_EQ(vertices(Styles::kOutline), flat * 2);  // the border, then the body inside it
    EXPECT_GT(vertices(Styles::kGlossy), flat);
    EXPECT_GT(vertices(Styles::kGlow), flat);
    // A glow reaches beyond the shape, and fades to nothing there.
    item.style = Styles::kGlow;
    GeometryBatch glow;
    painter.Paint(glow, item, kPixels, false);
    Vector2 low, high;
    Bounds(glow, low, high);
    // The box ends at -20, so the glow must extend more than 10 pixels further.
    EXPECT_LT(low.x, -20 - 10);
    for (const Vertex& v : glow.vertices) {
        if (v.position.x <= low.x + 1e-3f) {
            EXPECT_EQ(v.color.a, 0);
        }
    }
    // A tinted look colours a white box with its hue.
    item.style = TintedLook();
    item.color = Color::White();
    GeometryBatch freeze;
    painter.Paint(freeze, item, kPixels, false);
    bool tinted = false;
    // White has equal red and blue, so one opaque vertex with less red than blue can only come
    // from the tint.
    for (const Vertex& v : freeze.vertices) tinted |= v.color.a == 255 && v.color.r < v.color.b;
    EXPECT_TRUE(tinted);
}

TEST(ShapePainter, ThinLinesFadeInsteadOfVanishing) {
    ShapePainter painter;
    GeometryBatch batch;
    painter.PaintLine(batch, {0, 0}, {100, 0}, 0.25f, {1, 1, 1, 1}, {1, 1, 1, 1}, Styles::Find(""));
    ASSERT_FALSE(batch.Empty());
    // The missing width becomes transparency: 0.25 * 255 = 63.75, rounded to 64.
    EXPECT_EQ(batch.vertices[0].color.a, 64);
    GeometryBatch faded;
    painter.PaintLine(faded, {0, 0}, {100, 0}, 4, {1, 1, 1, 1}, {1, 1, 1, 0}, Styles::Find(""));
    for (const Vertex& v : faded.vertices) {
        // Less than 1 % of the fade is left beyond x = 99, at most 2 of 255; in the first pixel at
        // least 99 % remains, about 252. The second window skips vertices at or before x = 0,
        // where the end's own rim may be transparent.
        if (v.position.x > 99) {
            EXPECT_LE(v.color.a, 2);
        }
        if (v.position.x > 0 && v.position.x < 1) {
            EXPECT_GE(v.color.a, 250);
        }
    }
    GeometryBatch dot;
    // Equal end points give the line no direction, so nothing is drawn, not even a dot as wide as
    // the line.
    painter.PaintLine(dot, {5, 5}, {5, 5}, 4, {1, 1, 1, 1}, {1, 1, 1, 1}, Styles::Find(""));
    EXPECT_TRUE(dot.Empty());
}
