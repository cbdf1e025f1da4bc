#pragma once
// A widget that draws a line of text in its rect: the string, its size in canvas pixels, colour
// and horizontal alignment (vertically centred). Any string is drawn as given.

#include <string>

#include "engine/widgets/Graphic.h"

namespace engine {

class Text final : public Graphic {
public:
    ENGINE_CLONEABLE(Text)

    // A capital letter of the default font (DejaVu Sans) is this share of its size.
    static constexpr float kCapHeight = 0.73f;
    // Every text is drawn this much larger: the player's text size step (1 by default).
    static inline float sizeStep = 1;

    std::string text;
    // The font's size (em) in the widget's pixels.
    float fontSize = 48;
    TextAlign alignment = TextAlign::Center;
    // Shrinks a text too wide for the rect until it fits, rather than letting it run out.
    bool fitWidth = false;

    void DrawWidget(DrawList& list, const DrawItem& base, const Placement& frame,
                    const WidgetRect& rect, float groupAlpha) const override;
};

}  // namespace engine
