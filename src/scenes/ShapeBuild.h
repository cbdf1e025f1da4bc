#pragma once
// The field's builders draw with this: a shape renderer of a kind, size, colour, look and
// sorting order on an object.

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawItem.h"
#include "engine/render/ShapeRenderer.h"

namespace scenes {

engine::ShapeRenderer* Shape(engine::GameObject* object, engine::ShapeKind kind,
                             engine::Vector2 size, engine::Color color, std::string_view style,
                             int order);

}  // namespace scenes
