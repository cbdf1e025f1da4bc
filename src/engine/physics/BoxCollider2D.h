#pragma once
// A rectangle collider: the blocks' trigger areas, the collector, the ground obstacles.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider2D : public Collider {
public:
    ENGINE_CLONEABLE(BoxCollider2D)

    // Width and height before the object's scale; turned with the object.
    Vector2 size{1, 1};

    ColliderShape Shape(Vector2 scale) const override;
};

}  // namespace engine
