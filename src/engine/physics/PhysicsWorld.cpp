/*
 * Keeps a Box2D world matched to the registered colliders and rigidbodies. A rigidbody gets its
 * Box2D body on registration, while a collider is only listed and gets its fixture at the next
 * sync. Each component's link_ remembers what Box2D was last given; a sync compares that with the
 * component and passes on the differences. Detaching a collider drops its fixture but keeps it
 * listed, so the following sync attaches it again to whichever body then applies. Sensor contacts
 * are queued during the step and delivered after it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_bridge;

namespace {

// Static bodies never come from a rigidbody's type; Attach makes them for colliders that have no
// rigidbody in this world.
b2BodyType ToB2(RigidbodyType2D type) {
    return type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

// The flag lives in the component's link, so a bad pose met on every sync is logged once until the
// component is registered again.
void LogBadPose(const GameObject& object, bool& logged) {
    if (logged) return;
    logged = true;
    Log::Error("Physics ignores the non-finite position or rotation of \"" + object.name + "\"");
}

}  // namespace

// Box2D reports contacts from inside its step, where nothing may change the world: only record
// them here, for delivery once the step is over.
class PhysicsWorld::ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld& owner) : owner_(owner) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fixtureA = contact->GetFixtureA();
        b2Fixture* fixtureB = contact->GetFixtureB();
        // Contacts between two solid shapes are left to the solver; a notification needs at least
        // one sensor.
        if (!fixtureA->IsSensor() && !fixtureB->IsSensor()) return;
        Collider* a = ColliderOf(fixtureA);
        Collider* b = ColliderOf(fixtureB);
        if (a != nullptr && b != nullptr) owner_.Record(*a, *b);
    }

private:
    PhysicsWorld& owner_;
};

// The step count starts from the game time at construction: a world made at 12 s owes no steps for
// those 12 seconds.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<ContactListener>(*this)),
      originGameTime_(engine.Clock().gameTime) {
    world_->SetContactListener(listener_.get());
    colliders_.reserve(256);
    bodies_.reserve(128);
    pending_.reserve(64);
    delivering_.reserve(64);
    receivers_.reserve(16);
    hookId_ = engine_.AddHook(FramePhase::Physics, [this] { RunFrameSteps(); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook captured this, so it has to go before anything it would use is torn down.
    engine_.RemoveHook(hookId_);
    // Anything still registered forgets Box2D before the world frees it.
    for (Collider* collider : colliders_) collider->link_ = {};
    for (Rigidbody2D* body : bodies_) body->link_ = {};
    // Members are destroyed in reverse order of declaration, listener_ before world_, so the
    // world's raw pointer to it is cleared while both exist.
    world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    return engine.Service<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Current() {
    return Of(Engine::Current());
}

Vector2 PhysicsWorld::Gravity() const {
    return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    // Box2D does not wake sleeping bodies for this; they feel the new gravity once something else
    // wakes them.
    world_->SetGravity(ToB2(gravity));
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.link_.world != nullptr) return;
    // The epoch outlives the reset and grows with each registration. A contact recorded at epoch 3
    // is dropped by IsCurrent if the collider was disabled and enabled again meanwhile, since it
    // is then at 4.
    const uint32_t epoch = collider.link_.epoch;
    collider.link_ = {};
    collider.link_.world = this;
    collider.link_.epoch = epoch + 1;
    collider.link_.slot = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
    // Box2D gets the shape at the next sync, which every step and query runs first.
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.link_.world != this) return;
    Detach(collider);
    const int slot = collider.link_.slot;
    // Constant-time removal: the last entry moves into the gap and learns its new slot. Removing
    // slot 1 of 5 brings the collider from slot 4 to slot 1, so the list is not in creation order.
    // If the collider is itself last, it is written over itself and popped.
    if (slot >= 0 && slot < static_cast<int>(colliders_.size())) {
        Collider* last = colliders_.back();
        colliders_[slot] = last;
        last->link_.slot = slot;
        colliders_.pop_back();
    }
    // Kept so that the next AddCollider counts on from it rather than repeating an epoch a queued
    // notification may hold.
    const uint32_t epoch = collider.link_.epoch;
    collider.link_ = {};
    collider.link_.epoch = epoch;
}

void PhysicsWorld::AddBody(Rigidbody2D& rigidbody) {
    if (rigidbody.link_.world != nullptr) return;
    rigidbody.link_ = {};
    rigidbody.link_.world = this;
    Pose pose = ReadPose(*rigidbody.transform());
    // The body is still created, at a default pose, so that its link is complete; SyncBody moves
    // it once the transform reads finite values.
    if (!pose.valid) {
        LogBadPose(*rigidbody.gameObject(), rigidbody.link_.badPoseLogged);
        pose = {};
    }
    b2BodyDef def;
    def.type = ToB2(rigidbody.bodyType);
    def.position = ToB2(pose.position);
    def.angle = pose.angle * kDegToRad;
    // Steps do not turn the body, which fits WriteBack: it copies back positions only, so rotation
    // comes from the transform.
    def.fixedRotation = true;
    def.gravityScale = rigidbody.gravityScale;
    def.allowSleep = !rigidbody.neverSleep;
    def.awake = rigidbody.neverSleep || !rigidbody.storedSleeping_;
    // Velocity and sleep state are those RemoveBody saved, so disabling and enabling a rigidbody
    // resumes its motion.
    def.linearVelocity = ToB2(rigidbody.storedVelocity_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody);
    Rigidbody2D::Link& link = rigidbody.link_;
    link.body = world_->CreateBody(&def);
    // Records exactly what Box2D was given, so the next sync finds no difference and leaves the
    // body alone.
    link.type = rigidbody.bodyType;
    link.gravityScale = rigidbody.gravityScale;
    link.neverSleep = rigidbody.neverSleep;
    link.position = pose.position;
    link.angle = pose.angle;
    link.slot = static_cast<int>(bodies_.size());
    bodies_.push_back(&rigidbody);
    ApplyMass(rigidbody);
    // The object's colliders move onto this body at the next sync.
    DetachCollidersOf(*rigidbody.gameObject(), nullptr);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rigidbody) {
    if (rigidbody.link_.world != this) return;
    Rigidbody2D::Link& link = rigidbody.link_;
    if (link.body != nullptr) {
        // Must be read before DestroyBody frees the body.
        rigidbody.storedVelocity_ = FromB2(link.body->GetLinearVelocity());
        rigidbody.storedSleeping_ = !link.body->IsAwake();
        // Colliders still enabled fall back to static bodies at the next sync.
        DetachCollidersOf(*rigidbody.gameObject(), &rigidbody);
        // Destroying a body frees its fixtures too, so the colliders had to let go first or their
        // links would point at freed memory.
        world_->DestroyBody(link.body);
    }
    const int slot = link.slot;
    if (slot >= 0 && slot < static_cast<int>(bodies_.size())) {
        Rigidbody2D* last = bodies_.back();
        bodies_[slot] = last;
        last->link_.slot = slot;
        bodies_.pop_back();
    }
    rigidbody.link_ = {};
}

// With onlyFrom null, every collider of the object registered here is detached, whatever body it
// sits on; otherwise only those on that rigidbody.
void PhysicsWorld::DetachCollidersOf(const GameObject& object, const Rigidbody2D* onlyFrom) {
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider == nullptr || collider->link_.world != this) continue;
        if (onlyFrom != nullptr && collider->link_.body != onlyFrom) continue;
        Detach(*collider);
    }
}

// Gives a collider its fixture, on the object's rigidbody if that is registered in this world,
// else on a static body of its own. Expects a link without a fixture, as Detach or AddCollider
// leaves it.
void PhysicsWorld::Attach(Collider& collider) {
    Collider::Link& link = collider.link_;
    const Transform& transform = *collider.transform();
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = collider.gameObject()->GetComponent<Rigidbody2D>();
    if (rigidbody != nullptr && rigidbody->link_.world == this && rigidbody->link_.body) {
        body = rigidbody->link_.body;
        link.body = rigidbody;
    } else {
        const Pose pose = ReadPose(transform);
        if (!pose.valid) {
            LogBadPose(*collider.gameObject(), link.badPoseLogged);
            // The fixture stays null, so SyncCollider tries again on each sync until the pose is
            // finite.
            return;
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle * kDegToRad;
        link.ownBody = world_->CreateBody(&def);
        link.position = pose.position;
        link.angle = pose.angle;
        body = link.ownBody;
    }
    link.shape = Sanitize(collider.Shape(transform.LossyScale().XY()));
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (link.shape.kind == ColliderShape::Kind::Circle) {
        WriteCircle(link.shape, circle);
        def.shape = &circle;
    } else {
        WriteBox(link.shape, box);
        def.shape = &box;
    }
    // Mass comes from the body's own setting, never from the shapes' areas.
    def.density = 0;
    def.isSensor = collider.isTrigger;
    def.filter = FilterFor(collider.queryOnly);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    // Box2D clones the shape, so the local box and circle may go out of scope afterwards.
    link.fixture = body->CreateFixture(&def);
    link.sensor = collider.isTrigger;
    link.queryOnly = collider.queryOnly;
    if (link.body != nullptr) ApplyMass(*link.body);
}

// Leaves world, slot and epoch alone: the collider remains registered and is attached again by the
// next sync. Destroying its own static body takes the fixture with it, hence one branch or the
// other, never both.
void PhysicsWorld::Detach(Collider& collider) {
    Collider::Link& link = collider.link_;
    if (link.ownBody != nullptr) {
        world_->DestroyBody(link.ownBody);
    } else if (link.fixture != nullptr) {
        link.fixture->GetBody()->DestroyFixture(link.fixture);
        // DestroyFixture recomputes the mass from the remaining fixtures, whose density is 0 here,
        // so the rigidbody's own mass has to be put back.
        if (link.body != nullptr) ApplyMass(*link.body);
    }
    link.ownBody = nullptr;
    link.fixture = nullptr;
    link.body = nullptr;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rigidbody) {
    b2Body* body = rigidbody.link_.body;
    if (body == nullptr) return;
    // Recorded even for a kinematic body, on which Box2D ignores mass data.
    rigidbody.link_.mass = rigidbody.SafeMass();
    if (body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    data.mass = rigidbody.link_.mass;
    // The centre of mass stays at the body's origin however its shapes are offset, and rotation is
    // fixed, so no inertia is needed.
    data.center.SetZero();
    data.I = 0;
    body->SetMassData(&data);
}

// ---- sync ---------------------------------------------------------------------------------------

int PhysicsWorld::AddSyncCallback(std::function<void()> callback) {
    syncCallbacks_.push_back({nextSyncCallbackId_, std::move(callback)});
    return nextSyncCallbackId_++;
}

void PhysicsWorld::RemoveSyncCallback(int id) {
    // Only emptied here, because a callback may remove itself or another during a sync, and
    // erasing would shift entries under the running loop. SyncTransforms erases the empty ones
    // once the loop is over.
    for (SyncCallback& entry : syncCallbacks_) {
        if (entry.id == id) entry.callback = nullptr;
    }
    if (!syncing_) {
        std::erase_if(syncCallbacks_, [](const SyncCallback& e) { return !e.callback; });
    }
}

void PhysicsWorld::SyncTransforms() {
    // A callback that queries would come back here: its query sees the world as it stands.
    if (syncing_) return;
    syncing_ = true;
    // Goes by index and reads the size each time, since a callback may add another and make the
    // vector reallocate.
    for (std::size_t i = 0; i < syncCallbacks_.size(); ++i) {
        if (syncCallbacks_[i].callback) {
            // Runs a copy, so the function being executed survives its own removal or a
            // reallocation.
            auto callback = syncCallbacks_[i].callback;
            callback();
        }
    }
    std::erase_if(syncCallbacks_, [](const SyncCallback& e) { return !e.callback; });
    // Bodies go first, so a collider attached or reshaped afterwards finds its rigidbody already
    // synced.
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    syncing_ = false;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rigidbody) {
    rigidbody.ApplySettings();
    Rigidbody2D::Link& link = rigidbody.link_;
    const Pose pose = ReadPose(*rigidbody.transform());
    if (!pose.valid) {
        LogBadPose(*rigidbody.gameObject(), link.badPoseLogged);
        // The body keeps its last accepted pose.
        return;
    }
    // Without this return, the wake-up below would run on every sync and no body could stay
    // asleep. The link holds what the transform read after the last step, so movement by physics
    // does not count as a change.
    if (pose.position == link.position && pose.angle == link.angle) return;
    link.body->SetTransform(ToB2(pose.position), pose.angle * kDegToRad);
    // A body put somewhere new looks for its contacts there, even if it had fallen asleep.
    link.body->SetAwake(true);
    link.position = pose.position;
    link.angle = pose.angle;
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    Collider::Link& link = collider.link_;
    if (link.fixture == nullptr) {
        Attach(collider);
        return;
    }
    b2Body* body = link.fixture->GetBody();
    bool moveProxies = false;
    // A collider on a rigidbody is carried by it; only one with its own static body follows the
    // transform here.
    if (link.ownBody != nullptr) {
        const Pose pose = ReadPose(*collider.transform());
        if (!pose.valid) {
            // Only the move is skipped: shape, trigger and filter changes below still go through
            // at the old pose.
            LogBadPose(*collider.gameObject(), link.badPoseLogged);
        } else if (pose.position != link.position || pose.angle != link.angle) {
            body->SetTransform(ToB2(pose.position), pose.angle * kDegToRad);
            link.position = pose.position;
            link.angle = pose.angle;
        }
    }
    // Computed anew on each sync, because the shape depends on the transform's scale as well as on
    // the collider.
    const ColliderShape shape = Sanitize(collider.Shape(collider.transform()->LossyScale().XY()));
    if (shape != link.shape) {
        // Changed in place, so contacts under way carry on instead of beginning again.
        b2Shape* b2shape = link.fixture->GetShape();
        // The fixture's shape class was fixed in Attach, so these casts rely on a collider keeping
        // its kind for as long as it is attached.
        if (shape.kind == ColliderShape::Kind::Circle) {
            WriteCircle(shape, *static_cast<b2CircleShape*>(b2shape));
        } else {
            WriteBox(shape, *static_cast<b2PolygonShape*>(b2shape));
        }
        link.shape = shape;
        moveProxies = true;
    }
    if (collider.isTrigger != link.sensor) {
        link.fixture->SetSensor(collider.isTrigger);
        link.sensor = collider.isTrigger;
    }
    if (collider.queryOnly != link.queryOnly) {
        // Box2D filters the fixture's existing contacts again after this, so the change also
        // reaches shapes already touching.
        link.fixture->SetFilterData(FilterFor(collider.queryOnly));
        link.queryOnly = collider.queryOnly;
    }
    // Setting the pose again is how Box2D recomputes a fixture's bounds after a shape change.
    if (moveProxies) body->SetTransform(body->GetPosition(), body->GetAngle());
}

}  // namespace engine
