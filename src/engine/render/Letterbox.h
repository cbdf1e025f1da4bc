#pragma once
// Where the game's 9:16 view sits on a surface of any shape: the largest centred 9:16 rectangle,
// with bars on the other sides. Both the world (through a camera) and the canvas map into it,
// and device pixels map back for pointers.

#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

class Letterbox {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

    // Whole pixels, centred; an empty surface gives an empty view.
    static Letterbox Fit(PixelSize drawable);

    const PixelRect& View() const { return view_; }
    bool Contains(Vector2 device) const;

    // Device pixels per canvas reference pixel, and the affine from canvas to device.
    float CanvasScale() const;
    Placement CanvasToDevice() const;
    Vector2 CanvasToDevice(Vector2 canvas) const { return CanvasToDevice().Apply(canvas); }
    Vector2 DeviceToCanvas(Vector2 device) const;

    // Device pixels per world unit for a camera of that half-height, and the affine from the
    // world to device pixels (y flips: the world's up is the screen's up).
    float WorldScale(float orthographicSize) const;
    Placement WorldToDevice(Vector2 cameraPosition, float orthographicSize) const;
    Placement WorldToDevice(const Camera& camera) const;
    Vector2 WorldToDevice(const Camera& camera, Vector2 world) const {
        return WorldToDevice(camera).Apply(world);
    }
    Vector2 DeviceToWorld(const Camera& camera, Vector2 device) const;
    // (0, 0) is the view's bottom-left corner, (1, 1) its top-right, as the camera's viewport.
    Vector2 DeviceToViewport(Vector2 device) const;

private:
    PixelRect view_;
};

}  // namespace engine
