/*
 * Keeps each canvas object placed over the main camera's view and converts points between canvas
 * pixels and world units. Enabled canvases register themselves in a list held by the engine and
 * sync at once, then again in Update and LateUpdate, so widget positions follow the camera within
 * the frame.
 */
#include "engine/widgets/Canvas.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/widgets/RectTransform.h"

namespace engine {
namespace {

// Plain pointers that own nothing: OnEnable adds a canvas and OnDisable must take it out.
struct CanvasRegistry {
    std::vector<Canvas*> canvases;
};

CanvasRegistry& Registry() {
    return Engine::Current().Service<CanvasRegistry>();
}

}  // namespace

Canvas::Canvas() {
    sortingLayer = SortingLayers::kUI;
}

Canvas::Canvas(const Canvas& other) : SortingGroup(other), planeZ(other.planeZ) {}

Canvas* Canvas::Create(std::string name) {
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<RectTransform>();
    return object->AddComponent<Canvas>();
}

RectTransform* Canvas::Rect() const {
    return gameObject()->GetComponent<RectTransform>();
}

void Canvas::OnCreate() {
    if (Rect() == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Registry().canvases.push_back(this);
    SyncToCamera();
}

void Canvas::OnDisable() {
    std::erase(Registry().canvases, this);
}

void Canvas::Update() {
    SyncToCamera();
}

// After the tweens and the camera's own moves of this frame, before drawing.
void Canvas::LateUpdate() {
    // The sync runs every time; the flag only limits the error to one until a camera is found
    // again.
    if (!SyncToCamera() && !reportedNoCamera_) {
        reportedNoCamera_ = true;
        Log::Error("Canvas \"" + gameObject()->name + "\" has no main camera to span");
    }
}

bool Canvas::SyncToCamera() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return false;
    reportedNoCamera_ = false;
    Transform* t = transform();
    const Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
    // World units per canvas pixel: a view 19.2 units high over 1920 pixels gives 0.01.
    const float scale = camera->ViewHeight() / kHeight;
    t->SetPosition({centre.x, centre.y, planeZ});
    t->SetRotation(0);
    t->SetLocalScale({scale, scale, 1});
    return true;
}

Vector3 Canvas::CanvasToWorld(Vector2 canvasPoint, const Camera& camera, float z) {
    // Canvas y runs down and viewport y runs up, hence the flip: (540, 480) becomes viewport (0.5,
    // 0.75).
    const Vector3 world =
        camera.ViewportToWorldPoint({canvasPoint.x / kWidth, 1 - canvasPoint.y / kHeight, 0});
    return {world.x, world.y, z};
}

Vector2 Canvas::WorldToCanvas(Vector3 world, const Camera& camera) {
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    return {viewport.x * kWidth, (1 - viewport.y) * kHeight};
}

// This is the live list, so enabling or disabling a canvas while looping over it invalidates the
// loop's iterators.
const std::vector<Canvas*>& Canvas::Enabled() {
    return Registry().canvases;
}

}  // namespace engine
