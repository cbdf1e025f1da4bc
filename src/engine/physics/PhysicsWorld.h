#pragma once
// The engine's 2D physics over Box2D 2.4, one per engine (engine.Service<PhysicsWorld>()): the
// colliders and bodies of the loaded scenes, the fixed step run in the frame's physics phase, the
// trigger-enter notifications delivered after each step, and the ray and overlap queries.
//
// Sensors get no continuous collision in Box2D, so a trigger sees a body only if the two shapes
// overlap at the end of some step: a body crossing a trigger is safe while it moves less per step
// than the trigger's depth plus its own (SafeCrossingSpeed). The game's bullets (0.3 across,
// mass 1, so the fire impulse of 30 gives 30 units a second, 0.6 a step) against its thinnest
// targets (0.5 deep) are safe below 40 units a second.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Shape;
struct b2Transform;
struct b2AABB;

namespace engine {

class Collider;
class Component;
class Engine;
class GameObject;
class Rigidbody2D;

class PhysicsWorld {
public:
    static constexpr int kStepsPerSecond = 50;
    static constexpr float kFixedStep = 1.0f / kStepsPerSecond;
    // A frame runs at most this many steps (the frame delta is clamped to 0.1 s, five steps);
    // time beyond that under a fast time scale is dropped rather than piling up.
    static constexpr int kMaxStepsPerFrame = 5;
    // Longer rays (an infinite one included) are cut to this.
    static constexpr float kMaxRayDistance = 10000;

    // The fastest a body of depth `bodyDepth` can cross a trigger `triggerDepth` deep and still
    // be seen by it (both measured along the motion).
    static constexpr float SafeCrossingSpeed(float triggerDepth, float bodyDepth) {
        return (triggerDepth + bodyDepth) * kStepsPerSecond;
    }

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(Engine& engine);
    // The current engine's world.
    static PhysicsWorld& Current();

    // The steps due for the game time that has passed (none while the time scale is 0); the
    // engine's physics phase calls it every frame.
    void RunFrameSteps();
    // One fixed step now: transforms in, the Box2D step, positions of moving bodies out, then the
    // trigger notifications it collected.
    void Step();
    int64_t StepCount() const { return stepCount_; }

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // Brings Box2D in line with every transform and setting. Steps and queries do it first.
    void SyncTransforms();
    // Called at the start of every sync, before the transforms are read (the ground obstacles
    // rebuild there when their map has changed).
    int AddSyncCallback(std::function<void()> callback);
    void RemoveSyncCallback(int id);

    // The first collider on a layer of the mask along the ray, trigger areas included; a shape
    // the ray starts in is not reported. A length of 0 or less, or no direction, hits nothing.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                         LayerMask mask = LayerMask::Everything());
    // Every collider on a layer of the mask that the circle or the box (angle in degrees)
    // touches, each once, in creation order. The list is the caller's own: later queries and
    // deactivations do not change it. The buffer forms reuse the caller's vector.
    std::vector<Collider*> OverlapCircleAll(Vector2 centre, float radius,
                                            LayerMask mask = LayerMask::Everything());
    std::vector<Collider*> OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                         LayerMask mask = LayerMask::Everything());
    int OverlapCircle(Vector2 centre, float radius, LayerMask mask,
                      std::vector<Collider*>& results);
    int OverlapBox(Vector2 centre, Vector2 size, float angle, LayerMask mask,
                   std::vector<Collider*>& results);

    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }

private:
    friend class Collider;
    friend class Rigidbody2D;
    class ContactListener;

    struct Notification {
        Ref<Collider> a;
        Ref<Collider> b;
        uint32_t epochA;
        uint32_t epochB;
    };
    struct SyncCallback {
        int id;
        std::function<void()> callback;
    };

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void DetachCollidersOf(const GameObject& object, const Rigidbody2D* onlyFrom);
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider& collider);
    void ApplyMass(Rigidbody2D& body);
    void WriteBack();
    void Record(Collider& a, Collider& b);
    static bool IsCurrent(const Ref<Collider>& ref, uint32_t epoch);
    void Deliver();
    void DeliverOne(const Notification& notification);
    bool Send(Collider& receiver, const Notification& notification, bool receiverIsA);
    void Collect(const b2Shape& query, const b2Transform& transform, const b2AABB& bounds,
                 LayerMask mask, std::vector<Collider*>& results);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener> listener_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Notification> pending_;
    std::vector<Notification> delivering_;
    std::vector<Ref<Component>> receivers_;
    std::vector<SyncCallback> syncCallbacks_;
    int nextSyncCallbackId_ = 1;
    int hookId_ = 0;
    double originGameTime_ = 0;
    int64_t frameSteps_ = 0;
    int64_t stepCount_ = 0;
    bool syncing_ = false;
    bool stepping_ = false;
};

}  // namespace engine
