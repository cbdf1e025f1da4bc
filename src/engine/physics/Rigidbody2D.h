#pragma once
// A physics body for the colliders of its own object: dynamic (moved by velocity, impulses and
// gravity, writing its position back to the transform after each step) or kinematic (moved by
// its transform, which tweens drive). Bodies never turn by physics: rotation follows the
// transform.
//
// Box2D 2.4 makes contacts only where one of the two bodies is dynamic, so the game gives each
// pair a dynamic side: bullets are dynamic (gravity scale 0, pushed once by an impulse); the
// player's piece is dynamic with gravity scale 0 and never sleeps, and is moved by its position
// (a sleeping body makes no new contacts, and the pickups that ride their container onto it are
// colliders without a body, static to Box2D); blocks are kinematic triggers moved by tweens,
// touched by the dynamic bullets and the piece.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic };
enum class ForceMode2D : uint8_t { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ENGINE_CLONEABLE(Rigidbody2D)

    // Settings; changes reach Box2D before the next step, query or call on this body.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    // Must be above 0; the velocity change of an impulse is impulse / mass.
    float mass = 1;
    // Never falls asleep: it keeps making new contacts while it rests.
    bool neverSleep = false;

    Rigidbody2D() = default;
    // A copy (a clone of a template) has the settings and the kept velocity, and no body yet.
    Rigidbody2D(const Rigidbody2D& other);
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;
    ~Rigidbody2D() override;

    // Kept while the component is disabled and through pool returns, like the settings.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // An impulse changes the velocity at once by impulse / mass and wakes the body; a force acts
    // through the next step. Kinematic bodies ignore both.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Stops the body: its velocity is zeroed and it makes no new contacts until woken.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    // Where Box2D has the body (the transform's position once the step has written it back).
    Vector2 Position() const;
    bool InWorld() const { return link_.body != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Pushes changed settings into Box2D.
    void ApplySettings();
    // The mass setting if it is usable, else the last good one (logged once).
    float SafeMass();

    struct Link {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        int slot = -1;
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1;
        float mass = 1;
        bool neverSleep = false;
        Vector2 position;
        float angle = 0;
        Vector2 beforeStep;
        bool badPoseLogged = false;
        bool badMassLogged = false;
    };
    Link link_;
    // The body's state while it is out of the world, carried into the next enablement.
    Vector2 storedVelocity_;
    bool storedSleeping_ = false;
};

}  // namespace engine
