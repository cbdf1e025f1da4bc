#pragma once
// The frames widgets are drawn and hit in: canvas pixels (1080 x 1920 from the top-left, y
// down) and each widget's own pixels (origin at its pivot, y up), linked through the Transforms
// between the widget and its canvas.

#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Letterbox.h"

namespace engine {

class Transform;

class WidgetSpace {
public:
    // The reference resolution, the one the frame letterboxes the canvas with.
    static constexpr float kWidth = Letterbox::kCanvasWidth;
    static constexpr float kHeight = Letterbox::kCanvasHeight;

    // The canvas's own frame (origin at the canvas centre, y up) in canvas pixels.
    static constexpr Placement Root() { return {{kWidth / 2, kHeight / 2}, {1, 0}, {0, -1}}; }
    // The frame of a child placed by its local position, rotation and scale inside `parent`.
    static Placement Child(const Placement& parent, const Transform& child);
    // A direction (no origin) of a frame's local pixels in canvas pixels.
    static Vector2 Linear(const Placement& frame, Vector2 v) {
        return frame.axisX * v.x + frame.axisY * v.y;
    }
    // A canvas pixel in a frame's local pixels; false for a frame squashed flat (scale 0).
    static bool ToLocal(const Placement& frame, Vector2 canvasPoint, Vector2& local);
};

}  // namespace engine
