#pragma once
// The root of the interface: 1080 x 1920 reference pixels that span the main camera's view, so a
// widget's world position is in world units and effects can fly between widgets and the field.
// It is the sorting group of every graphic under it: they draw at its layer and order, then by
// their own order, then in hierarchy order (later siblings on top); the hit test agrees. A
// canvas is a root object.

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/SortingGroup.h"
#include "engine/widgets/WidgetSpace.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas final : public SortingGroup {
public:
    ENGINE_CLONEABLE(Canvas)

    static constexpr float kWidth = WidgetSpace::kWidth;
    static constexpr float kHeight = WidgetSpace::kHeight;

    Canvas();
    Canvas(const Canvas& other);

    // A new root object with a RectTransform and a Canvas, to build widgets under.
    static Canvas* Create(std::string name = "Canvas");

    // The world z of the plane the widgets lie in.
    float planeZ = 0;

    RectTransform* Rect() const;

    // Moves and scales the canvas object so that its pixels span the main camera's view. Runs
    // every frame and before any world position is read; false without a main camera.
    bool SyncToCamera();

    // Canvas pixels (from the top-left) to world units and back: (x, y) is viewport
    // (x / 1080, 1 - y / 1920) of the camera.
    static Vector3 CanvasToWorld(Vector2 canvasPoint, const Camera& camera, float z = 0);
    static Vector2 WorldToCanvas(Vector3 world, const Camera& camera);

    // The enabled canvases, in no particular order.
    static const std::vector<Canvas*>& Enabled();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool reportedNoCamera_ = false;
};

}  // namespace engine
