#pragma once
// Finds what a press at a canvas point reaches: the topmost interactable button under it, or a
// cover graphic (raycastTarget) that stops it. Canvases are searched from the top as they are
// drawn (sorting layer, order, then scene and creation order); inside one, higher sorting
// orders and then later widgets in the hierarchy lie on top. Inactive widgets, buttons that are
// not interactable (or whose groups say so) and everything under a group that does not block
// raycasts are passed by.

#include "engine/core/Vector2.h"
#include "engine/widgets/WidgetHit.h"

namespace engine {

class Canvas;

class WidgetRaycaster {
public:
    static WidgetHit Raycast(Vector2 canvasPoint);
    // The same search on one canvas only.
    static WidgetHit Raycast(const Canvas& canvas, Vector2 canvasPoint);
};

}  // namespace engine
