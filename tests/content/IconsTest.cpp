// The game's icons drawn by the engine's icon store: every one inside its box and covered by its
// triangles, simpler at small sizes, upright on the canvas.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Icons.h"
#include "engine/render/IconShapes.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/Tessellator.h"

using namespace engine;

namespace {

const Placement kPixels{{0, 0}, {1, 0}, {0, 1}};

float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

}  // namespace

TEST(IconShapes, EveryIconIsDrawableInsideItsBoxAndCoveredByItsTriangles) {
    for (int k = static_cast<int>(Icons::Coin); k < Icons::kCount; ++k) {
        SCOPED_TRACE("icon " + std::to_string(k));
        const Icon& icon = IconShapes::Get(static_cast<IconKind>(k));
        ASSERT_FALSE(icon.layers.empty());
        for (const IconLayer& layer : icon.layers) {
            ASSERT_GE(layer.points.size(), 3u);
            for (const Vector2& p : layer.points) {
                EXPECT_LE(std::fabs(p.x), 0.56f);
                EXPECT_LE(std::fabs(p.y), 0.56f);
            }
            if (layer.triangles.empty()) {
                EXPECT_TRUE(Tessellator::IsConvex(layer.points));
                continue;
            }
            float area = 0;
            for (size_t i = 0; i < layer.triangles.size(); i += 3) {
                area += std::fabs(TriangleArea(layer.points[layer.triangles[i]],
                                               layer.points[layer.triangles[i + 1]],
                                               layer.points[layer.triangles[i + 2]]));
            }
            EXPECT_NEAR(area, std::fabs(Tessellator::SignedArea(layer.points)), 1e-4f);
        }
        DrawItem item;
        item.shape = ShapeKind::Icon;
        item.icon = static_cast<IconKind>(k);
        item.size = {64, 64};
        ShapePainter painter;
        GeometryBatch batch;
        painter.Paint(batch, item, kPixels, true);
        EXPECT_FALSE(batch.Empty());
    }
    EXPECT_TRUE(IconShapes::Get(IconKind::None).layers.empty());
}

TEST(IconShapes, SmallIconsUseSimplerOutlinesThatStayClose) {
    for (IconKind kind : {Icons::Coin, Icons::Heart, Icons::Freeze}) {
        const Icon& full = IconShapes::Get(kind);
        const Icon& small = IconShapes::Get(kind, 24);
        EXPECT_EQ(&IconShapes::Get(kind, 1000), &full);
        ASSERT_EQ(small.layers.size(), full.layers.size());
        size_t fullPoints = 0;
        size_t smallPoints = 0;
        for (size_t i = 0; i < full.layers.size(); ++i) {
            fullPoints += full.layers[i].points.size();
            smallPoints += small.layers[i].points.size();
            // At 24 pixels the simplified outline covers the same area to within a few
            // hundredths of a square pixel per pixel of outline.
            const float fullArea = std::fabs(Tessellator::SignedArea(full.layers[i].points));
            const float smallArea = std::fabs(Tessellator::SignedArea(small.layers[i].points));
            EXPECT_NEAR(smallArea * 576, fullArea * 576, 0.05f * 576 * fullArea + 2);
            EXPECT_EQ(small.layers[i].color, full.layers[i].color);
        }
        EXPECT_LT(smallPoints * 3, fullPoints * 2);
    }
}

TEST(IconShapes, CanvasIconsAreTurnedUpright) {
    // The heart's tip points down on screen whether the item's y points up (world) or down.
    DrawItem item;
    item.shape = ShapeKind::Icon;
    item.icon = Icons::Heart;
    item.size = {100, 100};
    ShapePainter painter;
    const Placement worldLike{{0, 0}, {1, 0}, {0, -1}};  // y flipped, as the world maps
    GeometryBatch world;
    painter.Paint(world, item, worldLike, false);
    GeometryBatch canvas;
    painter.Paint(canvas, item, kPixels, true);
    ASSERT_EQ(world.vertices.size(), canvas.vertices.size());
    for (size_t i = 0; i < world.vertices.size(); ++i) {
        EXPECT_NEAR(world.vertices[i].position.y, canvas.vertices[i].position.y, 1e-3f);
    }
}
