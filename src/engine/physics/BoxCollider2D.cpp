/*
 * Scales offset and size per axis and halves the size: width 2 at scale 3 gives a half extent of
 * 3.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

ColliderShape BoxCollider2D::Shape(Vector2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.centre = {offset.x * scale.x, offset.y * scale.y};
    shape.halfExtents = {size.x * scale.x * 0.5f, size.y * scale.y * 0.5f};
    return shape;
}

}  // namespace engine
