#pragma once
// From the window to the canvas, for pointers: mouse positions come in window points, which on
// a HiDPI screen are fewer than the drawable's pixels, and touches as fractions of the window;
// both go through the same letterboxed 9:16 view the frame is drawn into.

#include "engine/core/Vector2.h"
#include "engine/render/Letterbox.h"

namespace engine {

class ScreenMapping {
public:
    ScreenMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // The view in drawable pixels.
    PixelRect ViewRect() const { return letterbox_.View(); }

    Vector2 DrawableToCanvas(Vector2 pixel) const { return letterbox_.DeviceToCanvas(pixel); }
    Vector2 WindowToCanvas(Vector2 point) const;
    // A fraction (0..1) of the window's width and height, as touches report it.
    Vector2 NormalizedToCanvas(Vector2 fraction) const;

private:
    Letterbox letterbox_;
    float pixelsPerPointX_ = 1;
    float pixelsPerPointY_ = 1;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace engine
