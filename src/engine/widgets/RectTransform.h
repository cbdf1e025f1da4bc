#pragma once
// Where a widget sits inside its parent widget, authored the way a layout is: anchors, pivot,
// anchored position and size delta. The position itself lives in the object's Transform (local
// pixels from the parent's pivot, y up), so transform tweens, pools and reparenting move widgets
// like any other object; the anchored position is read and written through it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/DrawItem.h"
#include "engine/widgets/WidgetRect.h"

namespace engine {

class Canvas;
class Transform;

class RectTransform final : public Component {
public:
    ENGINE_CLONEABLE(RectTransform)

    // A new object with a RectTransform, under `parent`, in the scene that takes new objects.
    static RectTransform* Create(std::string name = "Widget", Transform* parent = nullptr);

    // Anchors and pivot are fractions of the parent's rect and of this one, (0, 0) lower left.
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const;
    Vector2 SizeDelta() const { return sizeDelta_; }
    // Each keeps the anchored position of this widget and of every widget under it, so children
    // stay where they were put relative to their anchors when a parent is resized.
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);

    // The rect's size: the anchors' span of the parent plus the size delta. Setting it keeps the
    // anchors and changes the size delta.
    Vector2 Size() const;
    void SetSize(Vector2 size);

    // The pivot's offset from the anchors' reference point, in the parent's pixels.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);

    // In the widget's own pixels: the lower-left corner relative to the pivot, and the size.
    WidgetRect Rect() const;

    // On the canvas, in canvas pixels from the top-left: the frame that maps the widget's own
    // pixels there (rotation and scale of the widget and its parents included), the pivot, and
    // the bounds of the rect. Only meaningful under a canvas.
    Placement CanvasPlacement() const;
    Vector2 CanvasPosition() const;
    WidgetRect CanvasRect() const;
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

    // The pivot in world units. The canvas follows the main camera first, so the answer holds
    // even if the camera moved earlier in this frame.
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);

    // Through the object's Transform: later siblings draw and take clicks on top.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // The nearest canvas on this object or above, or null.
    Canvas* GetCanvas() const;
    // True on a canvas's own object: its rect is the whole canvas, centred.
    bool IsCanvasRoot() const;

    // What the anchors refer to: the parent widget's size and pivot (a point at the parent's
    // origin when the parent is not a widget).
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    // The size this widget would have inside a parent of the given size.
    Vector2 SizeIn(Vector2 parentSize) const;
    // The authored values alone, for walks that already know the widget is not a canvas.
    Vector2 AuthoredPivot() const { return pivot_; }
    Vector2 AuthoredSizeIn(Vector2 parentSize) const {
        return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
                (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
    }

private:
    Vector2 AnchorReference(Vector2 parentSize, Vector2 parentPivot) const;
    template <class Change>
    void KeepAnchoredPositions(Change change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
