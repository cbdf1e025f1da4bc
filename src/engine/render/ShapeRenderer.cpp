/*
 * Queues one world-space shape item per draw, combining the object's transform with the
 * component's fields.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Styles.h"

namespace engine {

void ShapeRenderer::SetStyle(std::string_view style) {
    // An unknown name is still stored; Styles::Find later resolves it to flat.
    if (!Styles::Exists(style)) Log::Error("Unknown style \"" + std::string(style) + "\"");
    style_ = style;
}

void ShapeRenderer::Draw(DrawList& list, const DrawItem& base) const {
    if (color.a <= 0 || fill <= 0) return;
    if (shape == ShapeKind::Icon && icon == IconKind::None) return;
    if (shape == ShapeKind::Polygon && points.size() < 3) return;
    // Added only after the checks above, so a skipped shape leaves no blank item in the list.
    DrawItem& item = list.Add();
    item = base;
    item.type = DrawItem::Type::Shape;
    item.space = DrawSpace::World;
    Placement placement = PlacementOf(*transform());
    // Passing the offset through the placement scales and turns it with the object.
    placement.origin = placement.Apply(offset);
    item.placement = placement;
    item.shape = shape;
    item.icon = icon;
    item.size = size;
    item.cornerRadius = cornerRadius;
    item.color = color;
    item.fill = fill;
    item.style = style_;
    // Points into this component, so the points must stay alive and unchanged until the list is
    // painted.
    item.polygon = shape == ShapeKind::Polygon ? &points : nullptr;
}

}  // namespace engine
