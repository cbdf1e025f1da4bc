/*
 * Bridges a component and its Box2D body. While the component is in a world, link_ holds the body
 * and the settings last pushed to it, and calls go straight to Box2D; out of it, the stored
 * velocity and sleep flag answer instead. Enabling asks the current world to add the body,
 * disabling and destruction ask the linked world to remove it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_bridge::FromB2;
using physics_bridge::ToB2;

// link_ is left at its defaults: a copied world pointer would make the clone's destructor ask for
// the removal of a body it never had.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType(other.bodyType),
      gravityScale(other.gravityScale),
      mass(other.mass),
      neverSleep(other.neverSleep),
      storedVelocity_(other.storedVelocity_),
      storedSleeping_(other.storedSleeping_) {}

Rigidbody2D::~Rigidbody2D() {
    if (link_.world != nullptr) link_.world->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (link_.world != nullptr) link_.world->RemoveBody(*this);
}

// NaN fails the comparison with 0, but infinity passes it, hence the finite test. With a last good
// mass of 2, a setting of 0 yields 2.
float Rigidbody2D::SafeMass() {
    if (mass > 0 && std::isfinite(mass)) return mass;
    if (!link_.badMassLogged) {
        link_.badMassLogged = true;
        Log::Error("The mass of \"" + gameObject()->name + "\" must be above 0; it keeps " +
                   ShortestText(link_.mass));
    }
    return link_.mass;
}

// Compares each setting with its copy in link_, so an unchanged one costs no Box2D call.
void Rigidbody2D::ApplySettings() {
    b2Body* body = link_.body;
    if (body == nullptr) return;
    bool massDue = false;
    if (bodyType != link_.type) {
        body->SetType(bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
        link_.type = bodyType;
        // Box2D recomputes the mass data when the type changes, so the mass must be applied again
        // even if the setting is the same.
        massDue = true;
    }
    if (gravityScale != link_.gravityScale) {
        body->SetGravityScale(gravityScale);
        link_.gravityScale = gravityScale;
    }
    if (neverSleep != link_.neverSleep) {
        body->SetSleepingAllowed(!neverSleep);
        link_.neverSleep = neverSleep;
    }
    if (massDue || mass != link_.mass) link_.world->ApplyMass(*this);
}

Vector2 Rigidbody2D::Velocity() const {
    return link_.body ? FromB2(link_.body->GetLinearVelocity()) : storedVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // Tested before the paths split, so a NaN can reach neither the body nor the stored velocity.
    if (!physics_bridge::IsFinite(velocity)) {
        Log::Error("Physics ignores a non-finite velocity for \"" + gameObject()->name + "\"");
        return;
    }
    if (link_.body == nullptr) {
        storedVelocity_ = velocity;
        return;
    }
    ApplySettings();
    link_.body->SetLinearVelocity(ToB2(velocity));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!physics_bridge::IsFinite(force)) {
        Log::Error("Physics ignores a non-finite force for \"" + gameObject()->name + "\"");
        return;
    }
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (link_.body == nullptr) {
        // Out of the world nothing steps, so only an impulse has an effect to keep.
        if (mode == ForceMode2D::Impulse) {
            // With mass 2, an impulse of 6 adds 3 to the stored velocity; an unusable mass counts
            // as 1.
            const float safeMass = mass > 0 && std::isfinite(mass) ? mass : 1.0f;
            storedVelocity_ += force / safeMass;
            storedSleeping_ = false;
        }
        return;
    }
    // Settings go first: the impulse is divided by the body's current mass, and a later type
    // change would clear a force already applied.
    ApplySettings();
    if (mode == ForceMode2D::Impulse) {
        link_.body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        link_.body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::Sleep() {
    if (link_.body == nullptr) {
        storedVelocity_ = {};
        storedSleeping_ = true;
        return;
    }
    // Box2D zeroes the velocity of a body put to sleep, which the stored branch above mirrors by
    // hand.
    link_.body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (link_.body == nullptr) {
        storedSleeping_ = false;
        return;
    }
    link_.body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    return link_.body ? !link_.body->IsAwake() : storedSleeping_;
}

Vector2 Rigidbody2D::Position() const {
    if (link_.body) return FromB2(link_.body->GetPosition());
    return transform() ? transform()->Position().XY() : Vector2();
}

}  // namespace engine
