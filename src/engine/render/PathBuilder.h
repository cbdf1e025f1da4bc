#pragma once
// Builds the icons' outlines from paths: lines and Bezier curves flattened into closed
// contours, plus the few whole shapes the icons are made of (circles, stars, thick strokes).
// Coordinates are the icon's own unit box, centred on 0, y up.

#include <span>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class PathBuilder {
public:
    using Contour = std::vector<Vector2>;

    PathBuilder& MoveTo(Vector2 p);
    PathBuilder& LineTo(Vector2 p);
    PathBuilder& QuadTo(Vector2 control, Vector2 p);
    PathBuilder& CubicTo(Vector2 c1, Vector2 c2, Vector2 p);
    // Ends the contour being drawn (its last point joins its first).
    PathBuilder& Close();

    PathBuilder& Polygon(std::span<const Vector2> points);
    PathBuilder& Ellipse(Vector2 centre, Vector2 radii, float rotationDegrees = 0,
                         int segments = 40);
    PathBuilder& Circle(Vector2 centre, float radius, int segments = 40) {
        return Ellipse(centre, {radius, radius}, 0, segments);
    }
    PathBuilder& RoundedRect(Vector2 min, Vector2 max, float radius);
    PathBuilder& Star(Vector2 centre, float outer, float inner, int points,
                      float rotationDegrees = 90);
    // A band of `width` along a circle's arc from `fromDegrees` to `toDegrees`, round-ended.
    PathBuilder& Arc(Vector2 centre, float radius, float width, float fromDegrees, float toDegrees);
    // A straight stroke of `width` with round ends.
    PathBuilder& Segment(Vector2 a, Vector2 b, float width);
    // Every contour moved along its normals (negative shrinks), or scaled about a point.
    PathBuilder& Grow(float distance);
    PathBuilder& Scale(Vector2 about, float factor);

    const std::vector<Contour>& Contours() const { return contours_; }
    std::vector<Contour> Take() { return std::move(contours_); }

private:
    void Flush();

    std::vector<Contour> contours_;
    Contour current_;
};

}  // namespace engine
