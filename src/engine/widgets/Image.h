#pragma once
// A widget that draws a shape or icon filling its rect: colour, corner radius, a fill amount
// drawn left to right (timers), and the sprite's nominal size for "original size".

#include <string>

#include "engine/widgets/Graphic.h"
#include "engine/widgets/Sprite.h"

namespace engine {

class Image final : public Graphic {
public:
    ENGINE_CLONEABLE(Image)

    Sprite sprite;
    // Rounded rectangles, in the widget's pixels.
    float cornerRadius = 0;
    // 0..1: the share drawn, from the left.
    float fillAmount = 1;
    // Fits the sprite's aspect inside the rect instead of stretching it.
    bool preserveAspect = false;
    // A named look of the drawing layer ("" = flat).
    std::string style;

    // Sizes the rect to the sprite's nominal width and height.
    void SetNativeSize();

    // The drawn size inside a rect of the given size.
    Vector2 DrawnSize(Vector2 rectSize) const;

    void DrawWidget(DrawList& list, const DrawItem& base, const Placement& frame,
                    const WidgetRect& rect, float groupAlpha) const override;
};

}  // namespace engine
