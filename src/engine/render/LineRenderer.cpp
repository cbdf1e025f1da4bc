/*
 * Holds up to two points and a style, and on Draw turns them into line items: one for a solid
 * line, one per dash otherwise. The setters log bad input instead of failing, and the point count
 * decides which indices they accept. Draw silently adds nothing for an incomplete, widthless or
 * fully transparent line.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Styles.h"

namespace engine {
namespace {
// A dashed aiming line across the whole field has a few dozen dashes; this bounds a bad setting.
constexpr int kMaxDashes = 256;
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    if (count < 0 || count > kMaxPositions) {
        Log::Error("A line has at most " + std::to_string(kMaxPositions) + " points, not " +
                   std::to_string(count));
        count = std::clamp(count, 0, kMaxPositions);
    }
    // Stored points are kept when the count drops, and show again when it rises.
    positionCount_ = count;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // Checked against the current count, not the capacity, so the count must be raised before a
    // point is set.
    if (index < 0 || index >= positionCount_) {
        Log::Error("Line point " + std::to_string(index) + " is out of range");
        return;
    }
    positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount_) return {};
    return positions_[index];
}

void LineRenderer::SetStyle(std::string_view style) {
    if (!Styles::Exists(style)) Log::Error("Unknown style \"" + std::string(style) + "\"");
    // An unknown name is still stored after the error.
    style_ = style;
}

void LineRenderer::Draw(DrawList& list, const DrawItem& base) const {
    if (positionCount_ < 2 || width <= 0) return;
    // One visible end is enough, since the line may fade from nothing.
    if (startColor.a <= 0 && endColor.a <= 0) return;
    Vector2 from = positions_[0].XY();
    Vector2 to = positions_[1].XY();
    if (!useWorldSpace) {
        const Placement frame = PlacementOf(*transform());
        from = frame.Apply(from);
        to = frame.Apply(to);
    }
    auto add = [&](Vector2 a, Vector2 b, Color ca, Color cb) {
        DrawItem& item = list.Add();
        // Copy the base first, or it would overwrite the fields set below.
        item = base;
        item.type = DrawItem::Type::Line;
        item.space = DrawSpace::World;
        item.from = a;
        item.to = b;
        item.width = width;
        item.color = ca;
        item.endColor = cb;
        item.style = style_;
    };
    const float length = (to - from).Magnitude();
    // Past this test length exceeds a positive dashLength, so the divisions by period and length
    // are defined.
    if (dashLength <= 0 || gapLength <= 0 || length <= dashLength) {
        add(from, to, startColor, endColor);
        return;
    }
    const float period = dashLength + gapLength;
    // The extra one covers a partial last period: length 1.2 with dash 0.3 and gap 0.2 gives 3
    // dashes, the last cut at the line's end.
    const int dashes = std::min(kMaxDashes, static_cast<int>(length / period) + 1);
    for (int i = 0; i < dashes; ++i) {
        const float t0 = static_cast<float>(i) * period / length;
        const float t1 = std::min(1.0f, (static_cast<float>(i) * period + dashLength) / length);
        if (t0 >= 1) break;
        // Colours use the same fractions as the points, so the fade spans the whole line instead
        // of restarting in each dash.
        add(from + (to - from) * t0, from + (to - from) * t1,
            startColor + (endColor - startColor) * t0, startColor + (endColor - startColor) * t1);
    }
}

}  // namespace engine
