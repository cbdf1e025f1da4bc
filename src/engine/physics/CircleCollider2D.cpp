/*
 * Scales the offset per axis but the radius by the larger absolute scale: 0.5 at (-3, 2) gives
 * 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CircleCollider2D::Shape(Vector2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.centre = {offset.x * scale.x, offset.y * scale.y};
    shape.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

}  // namespace engine
