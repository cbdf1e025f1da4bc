/*
 * Builds each widget's frame from its parent's, so placements chain down from the canvas root, and
 * inverts a finished frame to bring a canvas point back into the widget's own pixels.
 */
#include "engine/widgets/WidgetSpace.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Placement WidgetSpace::Child(const Placement& parent, const Transform& child) {
    const Vector3 position = child.LocalPosition();
    const Vector3 scale = child.LocalScale();
    const float degrees = child.LocalRotation();
    // The same rotation as Transform's own, so drawn widgets agree with their world positions.
    float c = 1;
    float s = 0;
    if (degrees != 0) {
        const float radians = degrees * (3.14159265358979323846f / 180.0f);
        c = std::cos(radians);
        s = std::sin(radians);
    }
    Placement frame;
    frame.origin = parent.Apply({position.x, position.y});
    // Scale applies before rotation: at 90 degrees with scale (2, 1), the x axis becomes (0, 2) in
    // the parent's pixels.
    frame.axisX = Linear(parent, {scale.x * c, scale.x * s});
    frame.axisY = Linear(parent, {-scale.y * s, scale.y * c});
    return frame;
}

bool WidgetSpace::ToLocal(const Placement& frame, Vector2 canvasPoint, Vector2& local) {
    const Vector2 d = canvasPoint - frame.origin;
    const float det = frame.axisX.x * frame.axisY.y - frame.axisY.x * frame.axisX.y;
    if (std::fabs(det) < 1e-12f) return false;
    // Cramer's rule. Under the root frame det is -1, so canvas point (640, 860) gives local (100,
    // 100).
    local = {(d.x * frame.axisY.y - d.y * frame.axisY.x) / det,
             (frame.axisX.x * d.y - frame.axisX.y * d.x) / det};
    return true;
}

}  // namespace engine
