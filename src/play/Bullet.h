#pragma once
// One shot of the player's gun: pushed once up the lane, it damages the first hittable object it
// touches and goes back to its pool; a fireball damages everything it passes through.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Rigidbody2D.h"

class Bullet : public engine::Component {
public:
    ENGINE_CLONEABLE(Bullet)

    engine::Ref<engine::Rigidbody2D> rb;
    // What the bullet looks like, scaled with its damage: a stronger gun fires larger shots.
    engine::Ref<engine::Transform> look;
    // The look's scale: 1 at damage 1, up to kMostLookScale at 1000 and beyond.
    static float LookScaleFor(float damage);
    static constexpr float kMostLookScale = 1.6f;
    bool isFireBall = false;
    // The fire trail riding on a fireball, borrowed from its own pool.
    engine::Ref<engine::GameObject> fireEffect;
    float damage = 0;
    // Only the first hit of a use shows the impact effect.
    bool hasTarget = false;

    // Clears what is left of an earlier use, then pushes the bullet by FireForce at once.
    void SetBullet(engine::Vector2 FireForce, float bullet_damage, bool isFireBall);
    // The trail back to its pool first, then the bullet itself, at once.
    void DespawnBullet();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Returns the trail only while it still rides on this bullet: one that left it (a pool
    // cleared, a bullet returned by other means) may already serve another bullet.
    void ReleaseTrail();
    void ShowImpact();
};
