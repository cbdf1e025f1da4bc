#pragma once
// One pass over a canvas's active widgets in drawing order (parents before children, earlier
// siblings before later ones), carrying down what each widget inherits: its frame on the
// canvas, its parent's size, the canvas groups' alpha and raycast switch, and the nearest
// button. The hit test searches with it and each graphic draws from the same node, so what is
// drawn on top is what takes the press.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/widgets/WidgetRect.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class RectTransform;

struct WidgetNode {
    GameObject* object = nullptr;
    const RectTransform* rect = nullptr;  // null: not a widget, a point at its origin
    const Graphic* graphic = nullptr;     // the live graphic on the object, if any
    Button* button = nullptr;             // the button on the object, if any
    Button* owner = nullptr;              // the nearest button on the object or above it
    Placement frame;                      // the object's own pixels to canvas pixels
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
    float alpha = 1;
    bool blocksRaycasts = true;
    int rank = 0;  // position in drawing order

    WidgetRect Rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

class WidgetWalk {
public:
    // The node of one object, worked out along its own line from its canvas; false for an
    // object under no live canvas.
    static bool NodeOf(const GameObject& object, WidgetNode& out);

    template <class Visit>
    static void Run(const Canvas& canvas, Visit&& visit) {
        int rank = 0;
        const WidgetNode root = Root(canvas);
        visit(static_cast<const WidgetNode&>(root));
        for (Transform* child : root.object->transform()->Children()) {
            Descend(*child, root, rank, visit);
        }
    }

private:
    template <class Visit>
    static void Descend(const Transform& transform, const WidgetNode& parent, int& rank,
                        Visit& visit) {
        if (!transform.gameObject()->ActiveInHierarchy()) return;
        const WidgetNode node = Child(parent, transform, ++rank);
        visit(static_cast<const WidgetNode&>(node));
        // Index loop: nothing should reparent during a walk, but a stale iterator must not crash.
        const auto& children = transform.Children();
        for (std::size_t i = 0; i < children.size(); ++i) Descend(*children[i], node, rank, visit);
    }

    static WidgetNode Root(const Canvas& canvas);
    static WidgetNode Child(const WidgetNode& parent, const Transform& transform, int rank);
    static void TakeComponents(WidgetNode& node);
    static bool IsCanvas(const GameObject& object);
};

}  // namespace engine
