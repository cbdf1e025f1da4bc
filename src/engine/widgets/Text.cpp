#include "engine/widgets/Text.h"

namespace engine {

void Text::DrawWidget(DrawList& list, const DrawItem& base, const Placement& frame,
                      const WidgetRect& rect, float groupAlpha) const {
    Color drawn = color * Tint();
    drawn.a *= groupAlpha;
    if (drawn.a <= 0 || text.empty()) return;
    DrawItem& item = list.Add();
    item = base;
    item.type = DrawItem::Type::Text;
    item.space = DrawSpace::Canvas;
    // Aligned inside the rect: its origin is the left edge, the centre or the right edge, at
    // half the rect's height.
    const float middle = rect.y + rect.height / 2;
    const float x = alignment == TextAlign::Left    ? rect.x
                    : alignment == TextAlign::Right ? rect.x + rect.width
                                                    : rect.x + rect.width / 2;
    item.placement = ItemPlacement(frame, {x, middle});
    item.size = rect.Size();
    item.color = drawn;
    item.text = text;
    item.textHeight = fontSize * kCapHeight * sizeStep;
    item.align = alignment;
    item.textFitWidth = fitWidth ? rect.width : 0;
}

}  // namespace engine
