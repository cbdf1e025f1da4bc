/*
 * Flattens path commands into closed outlines that are plain lists of points. Points gather in
 * current_ until Flush moves them into contours_; MoveTo, Close and the whole-shape calls flush
 * first or last, so calls can be chained without one shape running into the next. Grow and Scale
 * change the contours gathered so far, so a shape added after them keeps its own size. Contours
 * and Take give out finished contours alone, and a path left open is not among them until
 * something flushes it.
 */
#include "engine/render/PathBuilder.h"

#include <cmath>
#include <numbers>

#include "engine/render/Tessellator.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Icons are drawn up to a few hundred pixels; this many steps keeps their curves round there.
constexpr int kCurveSteps = 14;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

}  // namespace

// Fewer than three points enclose no area, so they are dropped. The clear also brings the
// moved-from vector back to a known empty state.
void PathBuilder::Flush() {
    if (current_.size() >= 3) contours_.push_back(std::move(current_));
    current_.clear();
}

PathBuilder& PathBuilder::MoveTo(Vector2 p) {
    Flush();
    current_.push_back(p);
    return *this;
}

PathBuilder& PathBuilder::LineTo(Vector2 p) {
    current_.push_back(p);
    return *this;
}

// Samples the curve at t = 1/14, 2/14 up to 1, so the last sample lands on `p`. The start is not
// added again, being the contour's last point already. On an empty contour the control point
// stands in as the start.
PathBuilder& PathBuilder::QuadTo(Vector2 control, Vector2 p) {
    const Vector2 start = current_.empty() ? control : current_.back();
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps;
        const float u = 1 - t;
        current_.push_back(start * (u * u) + control * (2 * u * t) + p * (t * t));
    }
    return *this;
}

PathBuilder& PathBuilder::CubicTo(Vector2 c1, Vector2 c2, Vector2 p) {
    const Vector2 start = current_.empty() ? c1 : current_.back();
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps;
        const float u = 1 - t;
        current_.push_back(start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                           p * (t * t * t));
    }
    return *this;
}

PathBuilder& PathBuilder::Close() {
    // Drops a last point within about 1e-6 of the first (1e-12 squared), since the closing edge is
    // implied and would otherwise have no length.
    if (current_.size() > 1 && (current_.front() - current_.back()).SqrMagnitude() < 1e-12f) {
        current_.pop_back();
    }
    Flush();
    return *this;
}

PathBuilder& PathBuilder::Polygon(std::span<const Vector2> points) {
    Flush();
    current_.assign(points.begin(), points.end());
    return Close();
}

PathBuilder& PathBuilder::Ellipse(Vector2 centre, Vector2 radii, float rotationDegrees,
                                  int segments) {
    Flush();
    const float c = std::cos(Radians(rotationDegrees));
    const float s = std::sin(Radians(rotationDegrees));
    for (int i = 0; i < segments; ++i) {
        // Stops one step short of the full turn, because that point would repeat the first: 40
        // segments give points 9 degrees apart, from 0 to 351.
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 p{std::cos(a) * radii.x, std::sin(a) * radii.y};
        current_.push_back(centre + Vector2{p.x * c - p.y * s, p.x * s + p.y * c});
    }
    return Close();
}

PathBuilder& PathBuilder::RoundedRect(Vector2 min, Vector2 max, float radius) {
    Flush();
    const Vector2 size = max - min;
    Placement place{(min + max) * 0.5f, {1, 0}, {0, 1}};
    // Generous steps: these are unit-box units, a few hundred pixels at most on screen.
    Tessellator::RoundedRect(current_, size, radius, Placement{place.origin, {400, 0}, {0, 400}});
    // The outline was made at 400 pixels per unit, so it is shrunk back about the centre: a point
    // 200 to the right of it ends up 0.5 to the right.
    for (Vector2& p : current_) p = place.origin + (p - place.origin) / 400.0f;
    return Close();
}

PathBuilder& PathBuilder::Star(Vector2 centre, float outer, float inner, int points,
                               float rotationDegrees) {
    Flush();
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate: 5 points make 10 corners 36 degrees apart, the first
        // an outer one at `rotationDegrees`.
        const float a = Radians(rotationDegrees) + kPi * static_cast<float>(i) / points;
        const float r = i % 2 == 0 ? outer : inner;
        current_.push_back(centre + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return Close();
}

PathBuilder& PathBuilder::Arc(Vector2 centre, float radius, float width, float fromDegrees,
                              float toDegrees) {
    Flush();
    const int steps = 24;
    const float a0 = Radians(fromDegrees);
    const float a1 = Radians(toDegrees);
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        current_.push_back(centre + Vector2{std::cos(a), std::sin(a)} * (radius + width * 0.5f));
    }
    // Walks back along the inner edge, so that both edges form one outline of 50 points instead of
    // two crossing ones.
    for (int i = steps; i >= 0; --i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        current_.push_back(centre + Vector2{std::cos(a), std::sin(a)} * (radius - width * 0.5f));
    }
    Close();
    // The round ends are contours of their own that overlap the band.
    Circle(centre + Vector2{std::cos(a0), std::sin(a0)} * radius, width * 0.5f, 16);
    return Circle(centre + Vector2{std::cos(a1), std::sin(a1)} * radius, width * 0.5f, 16);
}

PathBuilder& PathBuilder::Segment(Vector2 a, Vector2 b, float width) {
    Flush();
    const Vector2 d = b - a;
    const float length = d.Magnitude();
    // Without length there is no normal to divide out, so only the two circles remain, one on the
    // other, as a dot.
    if (length > 0) {
        const Vector2 n = Vector2{-d.y, d.x} / length * (width * 0.5f);
        current_ = {a + n, a - n, b - n, b + n};
        Close();
    }
    Circle(a, width * 0.5f, 16);
    return Circle(b, width * 0.5f, 16);
}

PathBuilder& PathBuilder::Grow(float distance) {
    Flush();
    Contour grown;
    for (Contour& contour : contours_) {
        Tessellator::Offset(contour, distance, grown);
        // The swap stores the result and hands the old points' buffer to the next pass.
        contour.swap(grown);
    }
    return *this;
}

PathBuilder& PathBuilder::Scale(Vector2 about, float factor) {
    Flush();
    for (Contour& contour : contours_) {
        for (Vector2& p : contour) p = about + (p - about) * factor;
    }
    return *this;
}

}  // namespace engine
