#pragma once
// Base of the 2D colliders: a shape on its object's physics layer, a trigger area or solid, or
// an obstacle for queries only. It uses the Rigidbody2D of its own object when that body is
// enabled; without one it is static to Box2D but still follows its transform, parents included.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A collider's shape in its object's own frame, scale applied: what Box2D is given.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Circle };
    Kind kind = Kind::Box;
    Vector2 centre;
    Vector2 halfExtents;  // boxes
    float radius = 0;     // circles
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    // Where the shape sits in the object's frame, before the object's scale.
    Vector2 offset;
    // A trigger area reports overlaps (OnTriggerEnter) and never pushes anything.
    bool isTrigger = false;
    // Seen by ray casts and overlap queries only: it makes no contacts at all, so it neither
    // stops bodies nor gives trigger notifications (the "Grid" obstacles).
    bool queryOnly = false;

    Collider();
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    // The enabled body this collider moves with, or null while it is static.
    Rigidbody2D* AttachedRigidbody() const { return link_.body; }
    // True while the collider takes part in contacts and queries.
    bool InWorld() const { return link_.fixture != nullptr; }
    // Creation order of colliders: the order in which queries list what they find.
    uint64_t Sequence() const { return sequence_; }

    virtual ColliderShape Shape(Vector2 scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // Box2D state of one enablement; never copied: a clone of a template starts with none.
    struct Link {
        PhysicsWorld* world = nullptr;
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
        Rigidbody2D* body = nullptr;
        int slot = -1;
        // Grows at every enable, so a notification queued for an earlier enablement is dropped.
        uint32_t epoch = 0;
        ColliderShape shape;
        Vector2 position;
        float angle = 0;
        bool sensor = false;
        bool queryOnly = false;
        bool badPoseLogged = false;
    };
    Link link_;
    uint64_t sequence_;
};

}  // namespace engine
