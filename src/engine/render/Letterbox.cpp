/*
 * Turns a surface's size into one pixel rectangle and derives the conversions between device
 * pixels, canvas and world from it. Fit fills that rectangle; the other methods only read it,
 * along with the camera values passed in, so a resized surface needs a new Fit. Forward maps are
 * returned as placements, while the backward ones are written out as their inverses, so each pair
 * must change together. Device and canvas y grow downwards, world and viewport y upwards, so only
 * the latter two flip.
 */
#include "engine/render/Letterbox.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

Letterbox Letterbox::Fit(PixelSize drawable) {
    Letterbox box;
    if (drawable.width <= 0 || drawable.height <= 0) return box;
    // Wider than 9:16: full height, bars left and right; else full width, bars above and below.
    if (static_cast<int64_t>(drawable.width) * 16 > static_cast<int64_t>(drawable.height) * 9) {
        box.view_.height = drawable.height;
        // A 1920 by 1080 surface takes this branch (30720 > 9720): 607.5 rounds to 608, with 656
        // pixels on each side.
        box.view_.width = static_cast<int>(std::lround(drawable.height * 9.0 / 16.0));
    } else {
        box.view_.width = drawable.width;
        box.view_.height = static_cast<int>(std::lround(drawable.width * 16.0 / 9.0));
    }
    // The fitted side never rounds above the surface, so neither offset is negative. An odd spare
    // pixel goes to the right or bottom bar.
    box.view_.x = (drawable.width - box.view_.width) / 2;
    box.view_.y = (drawable.height - box.view_.height) / 2;
    return box;
}

bool Letterbox::Contains(Vector2 device) const {
    // The left and top edges are inside, the right and bottom ones outside.
    return device.x >= static_cast<float>(view_.x) &&
           device.x < static_cast<float>(view_.x + view_.width) &&
           device.y >= static_cast<float>(view_.y) &&
           device.y < static_cast<float>(view_.y + view_.height);
}

float Letterbox::CanvasScale() const {
    return static_cast<float>(view_.height) / kCanvasHeight;
}

Placement Letterbox::CanvasToDevice() const {
    const float s = CanvasScale();
    return {{static_cast<float>(view_.x), static_cast<float>(view_.y)}, {s, 0}, {0, s}};
}

Vector2 Letterbox::DeviceToCanvas(Vector2 device) const {
    const float s = CanvasScale();
    // An empty view has scale 0, which must not reach the divisions.
    if (s <= 0) return {};
    return {(device.x - static_cast<float>(view_.x)) / s,
            (device.y - static_cast<float>(view_.y)) / s};
}

float Letterbox::WorldScale(float orthographicSize) const {
    if (orthographicSize <= 0) return 0;
    // The size is a half-height: 1920 pixels at size 5 give 192 pixels per unit.
    return static_cast<float>(view_.height) / (2 * orthographicSize);
}

Placement Letterbox::WorldToDevice(Vector2 cameraPosition, float orthographicSize) const {
    // One scale for both axes keeps pixels square; the view's centre is the camera's position.
    const float s = WorldScale(orthographicSize);
    const Vector2 centre{static_cast<float>(view_.x) + static_cast<float>(view_.width) * 0.5f,
                         static_cast<float>(view_.y) + static_cast<float>(view_.height) * 0.5f};
    // The first entry is where the world's origin lands. With scale 192, centre y 960 and camera y
    // 2 it is 1344, and world y 2 maps back to 960.
    return {{centre.x - cameraPosition.x * s, centre.y + cameraPosition.y * s}, {s, 0}, {0, -s}};
}

Placement Letterbox::WorldToDevice(const Camera& camera) const {
    return WorldToDevice(camera.transform()->Position().XY(), camera.orthographicSize);
}

Vector2 Letterbox::DeviceToWorld(const Camera& camera, Vector2 device) const {
    const float s = WorldScale(camera.orthographicSize);
    if (s <= 0) return camera.transform()->Position().XY();
    const Vector2 centre{static_cast<float>(view_.x) + static_cast<float>(view_.width) * 0.5f,
                         static_cast<float>(view_.y) + static_cast<float>(view_.height) * 0.5f};
    const Vector2 camera2 = camera.transform()->Position().XY();
    return {camera2.x + (device.x - centre.x) / s, camera2.y - (device.y - centre.y) / s};
}

Vector2 Letterbox::DeviceToViewport(Vector2 device) const {
    if (view_.width <= 0 || view_.height <= 0) return {};
    // Not clamped: points in the bars fall outside 0 to 1.
    return {(device.x - static_cast<float>(view_.x)) / static_cast<float>(view_.width),
            1.0f - (device.y - static_cast<float>(view_.y)) / static_cast<float>(view_.height)};
}

}  // namespace engine
