#pragma once
// An orthographic camera. Its size is the half-height of the view in world units; the view is
// always 9:16 (letterboxed into any window), so the view's corners never depend on the window.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera : public Component {
public:
    ENGINE_CLONEABLE(Camera)

    static constexpr float kAspect = 9.0f / 16.0f;

    // What a frame is cleared to where no camera says otherwise: a deep night blue.
    static constexpr Color kDefaultBackground = Color::FromBytes(24, 28, 44);

    float orthographicSize = 8;
    Color backgroundColor = kDefaultBackground;
    // The main camera is the one marked so that was enabled last, else the first camera found.
    bool isMain = true;

    float Aspect() const { return kAspect; }
    float ViewWidth() const { return 2 * orthographicSize * kAspect; }
    float ViewHeight() const { return 2 * orthographicSize; }

    // Viewport (0, 0) is the bottom-left corner of the view, (1, 1) the top-right; the viewport
    // z is added to the camera's own z.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
