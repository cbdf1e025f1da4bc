/*
 * Adds a shape renderer to an object, fills in its look and order, and returns it so the caller
 * can set what remains.
 */
#include "scenes/ShapeBuild.h"

namespace scenes {

engine::ShapeRenderer* Shape(engine::GameObject* object, engine::ShapeKind kind,
                             engine::Vector2 size, engine::Color color, std::string_view style,
                             int order) {
    auto* shape = object->AddComponent<engine::ShapeRenderer>();
    shape->shape = kind;
    shape->size = size;
    shape->color = color;
    shape->SetStyle(style);
    shape->sortingOrder = order;
    return shape;
}

}  // namespace scenes
