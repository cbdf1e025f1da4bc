/*
 * Works out what a widget inherits and what its own components add, one WidgetNode at a time. Root
 * starts a node from the canvas with the fixed canvas size; Child copies alpha, raycast switch and
 * owner from the parent node, then TakeComponents folds in the object's own components. NodeOf
 * reaches a single object by climbing to its canvas and replaying the same Root and Child steps
 * downwards, so it inherits by the same rules as a full walk.
 */
#include "engine/widgets/WidgetWalk.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetSpace.h"

namespace engine {

// One look at each component of the object, by its exact type where the widget types are
// final: every graphic asks for its node each frame, so this is the drawing's inner loop.
void WidgetWalk::TakeComponents(WidgetNode& node) {
    for (const auto& owned : node.object->Components()) {
        Component* component = owned.get();
        const std::type_info& type = typeid(*component);
        // typeid compares exact types, so a RectTransform does not match here and goes on to the
        // next test.
        if (type == typeid(Transform)) continue;
        if (type == typeid(RectTransform)) {
            if (node.rect == nullptr) node.rect = static_cast<const RectTransform*>(component);
        } else if (type == typeid(CanvasGroup)) {
            const auto& group = static_cast<const CanvasGroup&>(*component);
            if (!group.Enabled()) continue;
            // The alpha already holds the parent's value, so groups multiply: 0.5 inside 0.5 gives
            // 0.25, and a group set to 1.5 counts as 1.
            node.alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
            // Once a group above has switched raycasts off, no group below can switch them on
            // again.
            node.blocksRaycasts = node.blocksRaycasts && group.blocksRaycasts;
        } else if (type == typeid(Button)) {
            if (node.button == nullptr) node.button = static_cast<Button*>(component);
        } else if (type == typeid(Canvas)) {
            continue;
        } else if (const Graphic* graphic = type == typeid(Image) || type == typeid(Text)
                                                ? static_cast<const Graphic*>(component)
                                                : dynamic_cast<const Graphic*>(component)) {
            // A disabled graphic is passed over, so a later live one on the same object can take
            // the place.
            if (node.graphic == nullptr && graphic->IsActiveAndEnabled()) node.graphic = graphic;
        }
    }
    // Without a button of its own the node keeps the owner inherited from its parent.
    if (node.button != nullptr) node.owner = node.button;
}

bool WidgetWalk::IsCanvas(const GameObject& object) {
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        if (typeid(component) == typeid(Canvas)) return true;
    }
    return false;
}

bool WidgetWalk::NodeOf(const GameObject& object, WidgetNode& out) {
    // Reused between calls: every graphic asks once a frame.
    static thread_local std::vector<const Transform*> line;
    line.clear();
    const Canvas* canvas = nullptr;
    // The climb stops at the nearest canvas, which is not put in the line; for the canvas object
    // itself the line stays empty and Root's node is the answer.
    for (const Transform* t = object.transform(); t != nullptr; t = t->Parent()) {
        if (IsCanvas(*t->gameObject())) {
            canvas = t->gameObject()->GetComponent<Canvas>();
            break;
        }
        line.push_back(t);
    }
    // On failure out is left untouched.
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) return false;
    WidgetNode node = Root(*canvas);
    int rank = 0;
    // The line was gathered from the object upwards, so it is read backwards: each Child needs its
    // parent's finished node. Rank here counts steps below the canvas.
    for (auto it = line.rbegin(); it != line.rend(); ++it) node = Child(node, **it, ++rank);
    out = node;
    return true;
}

WidgetNode WidgetWalk::Root(const Canvas& canvas) {
    WidgetNode node;
    node.object = canvas.gameObject();
    node.frame = WidgetSpace::Root();
    node.size = {WidgetSpace::kWidth, WidgetSpace::kHeight};
    TakeComponents(node);
    return node;
}

WidgetNode WidgetWalk::Child(const WidgetNode& parent, const Transform& transform, int rank) {
    WidgetNode node;
    node.object = transform.gameObject();
    node.frame = WidgetSpace::Child(parent.frame, transform);
    node.alpha = parent.alpha;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.owner = parent.owner;
    node.rank = rank;
    // Must follow the inherited values above, since it multiplies the alpha and replaces the owner
    // only when a button is found.
    TakeComponents(node);
    if (node.rect != nullptr) {
        // A parent that is not a widget has no size: anchors collapse onto its origin.
        node.size = node.rect->AuthoredSizeIn(parent.size);
        node.pivot = node.rect->AuthoredPivot();
    }
    return node;
}

}  // namespace engine
