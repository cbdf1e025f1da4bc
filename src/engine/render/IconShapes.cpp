// The icons' levels of detail: each icon the game draws, simplified for smaller sizes on
// screen, built once on first use.

#include "engine/render/IconShapes.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Tessellator.h"

namespace engine {
namespace {

// Keeps one table of icons, each at several levels of detail, and picks the level that suits a
// size on screen. Install stores a count and a draw function; the first Get builds the whole table
// from them, and after that Install is refused. The full drawing sits in the last slot, and each
// lower slot is a copy of it with points dropped and concave layers triangulated again.
constexpr float kTolerancePixels = 0.2f;

// Douglas-Peucker on a closed contour: keeps the points that matter at this tolerance.
void Simplify(const std::vector<Vector2>& points, float tolerance, std::vector<Vector2>& out) {
    const size_t n = points.size();
    out.clear();
    if (n <= 8) {
        out = points;
        return;
    }
    // Points are only marked here and copied out in index order at the end, so the contour keeps
    // its winding whatever order the spans are worked in.
    std::vector<bool> keep(n, false);
    // Split the loop at its first point and the point farthest from it.
    size_t far = 0;
    for (size_t i = 1; i < n; ++i) {
        if ((points[i] - points[0]).SqrMagnitude() > (points[far] - points[0]).SqrMagnitude()) {
            far = i;
        }
    }
    keep[0] = keep[far] = true;
    // The second span ends at n, which stands for point 0 again, so the closing edge is simplified
    // too; hence the modulo when the end point is read.
    std::vector<std::pair<size_t, size_t>> spans{{0, far}, {far, n}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        const Vector2 a = points[from];
        const Vector2 b = points[to % n];
        const Vector2 d = b - a;
        const float length = d.Magnitude();
        float worst = 0;
        size_t at = from;
        for (size_t i = from + 1; i < to; ++i) {
            const Vector2 r = points[i] - a;
            // Distance from the chord's line, by cross product. When both ends coincide there is
            // no line, so the distance to that point is used.
            const float distance =
                length > 1e-9f ? std::fabs(d.x * r.y - d.y * r.x) / length : r.Magnitude();
            if (distance > worst) {
                worst = distance;
                at = i;
            }
        }
        // The split point lies strictly inside the span, so both halves are shorter and the loop
        // ends.
        if (worst > tolerance) {
            keep[at] = true;
            spans.push_back({from, at});
            spans.push_back({at, to});
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (keep[i]) out.push_back(points[i]);
    }
    // Fewer than three points enclose no area, so a shape thinner than the tolerance keeps its
    // full contour.
    if (out.size() < 3) out = points;
}

Icon Simplified(const Icon& full, float pixelSize) {
    Icon icon;
    for (const IconLayer& layer : full.layers) {
        IconLayer simple;
        // Pixels become icon units: for 16 pixels the tolerance is 0.2 / 16 = 0.0125 of the unit
        // box.
        Simplify(layer.points, kTolerancePixels / pixelSize, simple.points);
        simple.color = layer.color;
        simple.silhouette = layer.silhouette;
        // Runs after simplifying, because the triangles index the reduced points.
        if (!Tessellator::IsConvex(simple.points)) {
            Tessellator::Triangulate(simple.points, simple.triangles);
        }
        icon.layers.push_back(std::move(simple));
    }
    return icon;
}

using Levels = std::array<Icon, IconShapes::kLevels>;

struct Drawings {
    int count = 0;
    IconShapes::DrawFn draw = nullptr;
    bool built = false;
};

Drawings& Installed() {
    static Drawings drawings;
    return drawings;
}

const std::vector<Levels>& AllIcons() {
    static const std::vector<Levels> icons = [] {
        Drawings& drawings = Installed();
        // Set before any drawing, and even when nothing is installed: the table is then empty for
        // good and each Get returns the empty icon.
        drawings.built = true;
        std::vector<Levels> all(static_cast<size_t>(drawings.count));
        for (int i = 0; i < drawings.count; ++i) {
            Levels& levels = all[static_cast<size_t>(i)];
            // Filled first, since the loop below reads it.
            levels[IconShapes::kLevels - 1] = drawings.draw(static_cast<IconKind>(i));
            for (int level = 0; level + 1 < IconShapes::kLevels; ++level) {
                levels[level] =
                    Simplified(levels[IconShapes::kLevels - 1], IconShapes::LevelLimit(level));
            }
        }
        return all;
    }();
    return icons;
}

const Icon& NoIcon() {
    static const Icon none;
    return none;
}

}  // namespace

void IconShapes::Install(int count, DrawFn draw) {
    Drawings& drawings = Installed();
    if (drawings.built) {
        Log::Error("The icons are drawn already: install them before the first is drawn");
        return;
    }
    if (count < 0 || draw == nullptr) return;
    drawings.count = count;
    drawings.draw = draw;
}

float IconShapes::LevelLimit(int level) {
    // Each level serves sizes up to twice the last; the full drawing above 256 pixels.
    static constexpr float kLimits[kLevels - 1] = {16, 32, 64, 128, 256};
    if (level < 0) return kLimits[0];
    if (level >= kLevels - 1) return 1e9f;
    return kLimits[level];
}

const Icon& IconShapes::Get(IconKind kind) {
    const int index = static_cast<int>(kind);
    const auto& icons = AllIcons();
    if (index < 0 || index >= static_cast<int>(icons.size())) return NoIcon();
    return icons[static_cast<size_t>(index)][kLevels - 1];
}

const Icon& IconShapes::Get(IconKind kind, float pixelSize) {
    const int index = static_cast<int>(kind);
    const auto& icons = AllIcons();
    if (index < 0 || index >= static_cast<int>(icons.size())) return NoIcon();
    // Takes the first level whose limit is not exceeded: 40 pixels passes 16 and 32 and stops at
    // level 2 (64), while 300 reaches the full drawing.
    int level = 0;
    while (level < kLevels - 1 && pixelSize > LevelLimit(level)) ++level;
    return icons[static_cast<size_t>(index)][level];
}

}  // namespace engine
