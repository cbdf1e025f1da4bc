/*
 * Finds the widget's place on the canvas and hands it to the DrawWidget of the concrete widget,
 * with the colour and placement helpers it may use.
 */
#include "engine/widgets/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetWalk.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

Color Graphic::DrawnColor() const {
    Color drawn = color * tint_;
    drawn.a *= CanvasGroup::CombinedAlpha(*gameObject());
    return drawn;
}

void Graphic::Draw(DrawList& list, const DrawItem& base) const {
    WidgetNode node;
    if (!WidgetWalk::NodeOf(*gameObject(), node) || node.rect == nullptr) return;
    DrawItem canvasBase = base;
    canvasBase.space = DrawSpace::Canvas;
    DrawWidget(list, canvasBase, node.frame, node.Rect(), node.alpha);
}

Placement Graphic::ItemPlacement(const Placement& frame, Vector2 at) {
    // The point is mapped through the frame before y is flipped, so it is given with y up.
    return {frame.Apply(at), frame.axisX, -frame.axisY};
}

}  // namespace engine
