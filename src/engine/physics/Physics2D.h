#pragma once
// The queries game code asks of the running engine's physics: a ray, a circle and a box against
// named layers. Each reads every collider where its transform has it at the moment of the call.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider;

class Physics2D {
public:
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                                LayerMask mask = LayerMask::Everything());
    static std::vector<Collider*> OverlapCircleAll(Vector2 centre, float radius,
                                                   LayerMask mask = LayerMask::Everything());
    // `angle` in degrees.
    static std::vector<Collider*> OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                                LayerMask mask = LayerMask::Everything());
};

}  // namespace engine
