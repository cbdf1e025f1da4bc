#pragma once
// A circle collider: bullets, pickups, the player's piece.

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider2D : public Collider {
public:
    ENGINE_CLONEABLE(CircleCollider2D)

    // Before the object's scale; the larger of the scale's x and y applies.
    float radius = 0.5f;

    ColliderShape Shape(Vector2 scale) const override;
};

}  // namespace engine
