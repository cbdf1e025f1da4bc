#pragma once
// What a ray cast found: the first collider along the ray, where and at what distance.

#include "engine/core/Vector2.h"

namespace engine {

class Collider;

struct RaycastHit2D {
    Collider* collider = nullptr;
    Vector2 point;
    // The surface normal at the point, facing the ray's origin.
    Vector2 normal;
    float distance = 0;
    // The share of the ray's length at which it hit, 0 to 1.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
