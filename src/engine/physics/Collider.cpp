/*
 * Registers a collider with the current physics world when enabled, and on disable or destruction
 * takes it out of the world its link names.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
uint64_t g_nextSequence = 1;
}

Collider::Collider() : sequence_(g_nextSequence++) {}

// A copy draws its own sequence number, so it lists after its original in queries.
Collider::Collider(const Collider& other)
    : Component(other),
      offset(other.offset),
      isTrigger(other.isTrigger),
      queryOnly(other.queryOnly),
      sequence_(g_nextSequence++) {}

Collider::~Collider() {
    if (link_.world != nullptr) link_.world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (link_.world != nullptr) link_.world->RemoveCollider(*this);
}

}  // namespace engine
