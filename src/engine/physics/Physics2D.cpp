/*
 * Forwards every query unchanged to the PhysicsWorld of the current engine, looked up afresh on
 * each call, so nothing is kept here and results, ordering and handling of bad input are those of
 * that world's methods.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    return PhysicsWorld::Current().Raycast(origin, direction, distance, mask);
}

std::vector<Collider*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, LayerMask mask) {
    return PhysicsWorld::Current().OverlapCircleAll(centre, radius, mask);
}

std::vector<Collider*> Physics2D::OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                                LayerMask mask) {
    return PhysicsWorld::Current().OverlapBoxAll(centre, size, angle, mask);
}

}  // namespace engine
