/*
 * Converts points between viewport and world, and tracks the engine's main camera. The MainCamera
 * service holds it: enabling a marked camera writes it, disabling that camera clears it, and Main
 * searches the scenes when the stored one is gone or inactive.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

struct MainCamera {
    Ref<Camera> camera;
};

}  // namespace

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 position = transform()->Position();
    // With a size of 8 the view is 9 by 16, so viewport (1, 0) lies 4.5 right of and 8 below the
    // camera.
    return {position.x + (viewport.x - 0.5f) * ViewWidth(),
            position.y + (viewport.y - 0.5f) * ViewHeight(), position.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 position = transform()->Position();
    // Divides by the view's size, so orthographicSize must not be 0.
    return {(world.x - position.x) / ViewWidth() + 0.5f,
            (world.y - position.y) / ViewHeight() + 0.5f, world.z - position.z};
}

void Camera::OnEnable() {
    if (isMain) Engine::Current().Service<MainCamera>().camera = this;
}

void Camera::OnDisable() {
    auto& main = Engine::Current().Service<MainCamera>();
    // Another camera may have taken over since, and its entry must stay.
    if (main.camera.Get() == this) main.camera.Reset();
}

Camera* Camera::Main() {
    auto& main = Engine::Current().Service<MainCamera>();
    if (Camera* camera = main.camera.Get()) {
        if (camera->IsActiveAndEnabled()) return camera;
    }
    Camera* found = Engine::Current().Scenes().FindFirstObjectOfType<Camera>();
    // The result is kept even if its isMain is false. When nothing is found, the next call
    // searches again.
    main.camera = found;
    return found;
}

}  // namespace engine
