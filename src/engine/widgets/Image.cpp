/*
 * Turns an image's sprite, colour and fill into draw items. DrawWidget adds at most two, the focus
 * ring first and the face after it, both centred on the rect; DrawnSize narrows or lowers only the
 * face when the aspect is kept.
 */
#include "engine/widgets/Image.h"

#include <algorithm>

#include "engine/widgets/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (RectTransform* rect = rectTransform()) rect->SetSize({sprite.width, sprite.height});
}

Vector2 Image::DrawnSize(Vector2 rectSize) const {
    if (!preserveAspect || sprite.width <= 0 || sprite.height <= 0 || rectSize.y <= 0) {
        return rectSize;
    }
    // A 200 x 100 sprite has aspect 2: a 300 x 100 rect is wider than that and gives 200 x 100, a
    // 300 x 300 one gives 300 x 150.
    const float aspect = sprite.width / sprite.height;
    if (rectSize.x / rectSize.y > aspect) return {rectSize.y * aspect, rectSize.y};
    return {rectSize.x, rectSize.x / aspect};
}

void Image::DrawWidget(DrawList& list, const DrawItem& base, const Placement& frame,
                       const WidgetRect& rect, float groupAlpha) const {
    Color drawn = color * Tint();
    drawn.a *= groupAlpha;
    // This comes before the ring, so a fully transparent or empty image shows no focus either.
    if (drawn.a <= 0 || fillAmount <= 0) return;
    if (FocusRing()) {
        // Behind the face, a little larger: the ring shows around it in any look.
        DrawItem& ring = list.Add();
        ring = base;
        ring.type = DrawItem::Type::Shape;
        ring.space = DrawSpace::Canvas;
        ring.placement = ItemPlacement(frame, rect.Center());
        ring.color = kFocusRingColor;
        ring.color.a *= groupAlpha;
        ring.shape = ShapeKind::RoundedRect;
        ring.size = rect.Size() + Vector2{2 * kFocusRingWidth, 2 * kFocusRingWidth};
        ring.cornerRadius = cornerRadius + kFocusRingWidth;
    }
    DrawItem& item = list.Add();
    item = base;
    item.type = DrawItem::Type::Shape;
    item.space = DrawSpace::Canvas;
    item.placement = ItemPlacement(frame, rect.Center());
    item.color = drawn;
    item.shape = sprite.shape;
    item.icon = sprite.icon;
    item.size = DrawnSize(rect.Size());
    item.cornerRadius = cornerRadius;
    // Only the top needs a cap: zero and below returned early.
    item.fill = std::min(fillAmount, 1.0f);
    item.style = style;
}

}  // namespace engine
