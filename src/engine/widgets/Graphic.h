#pragma once
// Base of the widgets that draw (images and texts): a colour, and whether a press on it stops
// there. A graphic draws in canvas pixels only under a live canvas, which is its sorting group.

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/WidgetRect.h"

namespace engine {

class RectTransform;

class Graphic : public Renderer {
public:
    Color color = Color::White();
    // On: a press on this graphic stops here, neither a click on what lies below nor a swipe
    // (a full-screen cover). Off by default, so labels and decoration over the field let swipes
    // through. A button's own graphic counts as the button.
    bool raycastTarget = false;

    RectTransform* rectTransform() const;

    // Multiplies the colour while drawn; the button's pressed look, kept apart from the colour
    // so that colour tweens and the press do not overwrite each other.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // A bright ring around the graphic: the game controller's focus on its button.
    bool FocusRing() const { return focusRing_; }
    void SetFocusRing(bool on) { focusRing_ = on; }
    static constexpr float kFocusRingWidth = 14;
    static constexpr Color kFocusRingColor{1.0f, 0.86f, 0.25f, 1};

    // Colour and tint, with the alpha of every canvas group above multiplied in.
    Color DrawnColor() const;

    // Works out its frame on the canvas and the groups' alpha, then draws through DrawWidget.
    void Draw(DrawList& list, const DrawItem& base) const override;
    // Adds this graphic's items: `frame` maps its own pixels to canvas pixels, `rect` is its
    // rect in its own pixels and `groupAlpha` the canvas groups' combined alpha.
    virtual void DrawWidget(DrawList& list, const DrawItem& base, const Placement& frame,
                            const WidgetRect& rect, float groupAlpha) const = 0;

protected:
    // An item's frame at a point of the rect: the widget's axes with local y turned down the
    // canvas, as canvas items take it.
    static Placement ItemPlacement(const Placement& frame, Vector2 at);

private:
    Color tint_ = Color::White();
    bool focusRing_ = false;
};

}  // namespace engine
