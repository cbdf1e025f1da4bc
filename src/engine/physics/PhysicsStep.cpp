// The fixed steps of the physics world and the trigger notifications delivered after each.

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_bridge::FromB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Steps due are counted from game time; this absorbs the float deltas' rounding.
constexpr double kStepTolerance = 1e-6;

}  // namespace

void PhysicsWorld::RunFrameSteps() {
    const FrameClock& clock = engine_.Clock();
    if (clock.EffectiveScale() <= 0) return;
    const double elapsed = clock.gameTime - originGameTime_;
    const auto due = static_cast<int64_t>(std::floor(elapsed * kStepsPerSecond + kStepTolerance));
    if (due - frameSteps_ > kMaxStepsPerFrame) frameSteps_ = due - kMaxStepsPerFrame;
    while (frameSteps_ < due) {
        ++frameSteps_;
        Step();
    }
}

void PhysicsWorld::Step() {
    if (stepping_) {
        Log::Error("A physics step cannot start inside another step's notifications");
        return;
    }
    stepping_ = true;
    SyncTransforms();
    for (Rigidbody2D* rigidbody : bodies_) {
        rigidbody->link_.beforeStep = FromB2(rigidbody->link_.body->GetPosition());
    }
    world_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    WriteBack();
    Deliver();
    stepping_ = false;
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rigidbody : bodies_) {
        Rigidbody2D::Link& link = rigidbody->link_;
        const Vector2 position = FromB2(link.body->GetPosition());
        if (position == link.beforeStep) continue;
        Transform& transform = *rigidbody->transform();
        transform.SetPosition(Vector3(position, transform.Position().z));
        // What the transform now reads, so the next sync sees no move of its own.
        link.position = transform.Position().XY();
    }
}

// ---- trigger notifications ----------------------------------------------------------------------

void PhysicsWorld::Record(Collider& a, Collider& b) {
    pending_.push_back({Ref<Collider>(&a), Ref<Collider>(&b), a.link_.epoch, b.link_.epoch});
}

// Still the enablement the contact was made with: not disabled, deactivated or destroyed since.
bool PhysicsWorld::IsCurrent(const Ref<Collider>& ref, uint32_t epoch) {
    const Collider* collider = ref.Get();
    return collider != nullptr && collider->IsActiveAndEnabled() && collider->link_.epoch == epoch;
}

void PhysicsWorld::Deliver() {
    delivering_.swap(pending_);
    pending_.clear();
    for (const Notification& notification : delivering_) DeliverOne(notification);
    delivering_.clear();
}

void PhysicsWorld::DeliverOne(const Notification& notification) {
    Collider* a = notification.a.Get();
    Collider* b = notification.b.Get();
    if (a == nullptr || b == nullptr) return;
    if (!Send(*a, notification, true)) return;
    Send(*b, notification, false);
}

bool PhysicsWorld::Send(Collider& receiver, const Notification& notification, bool receiverIsA) {
    const auto stillCurrent = [&notification] {
        return IsCurrent(notification.a, notification.epochA) &&
               IsCurrent(notification.b, notification.epochB);
    };
    receivers_.clear();
    for (const auto& component : receiver.gameObject()->Components()) {
        receivers_.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : receivers_) {
        // An earlier call may have switched either side off: the rest of the notification goes.
        if (!stillCurrent()) return false;
        Component* component = ref.Get();
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        Collider* other = receiverIsA ? notification.b.Get() : notification.a.Get();
        component->OnTriggerEnter(*other);
    }
    return stillCurrent();
}

}  // namespace engine
