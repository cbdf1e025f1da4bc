#include "play/Bullet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "play/Block.h"
#include "play/CtrPool.h"
#include "play/IHitableObj.h"
#include "play/effects/FieldEffects.h"

namespace {

// Long enough for the impact burst to play out.
constexpr double kImpactSeconds = 0.5;

}  // namespace

void Bullet::OnEnable() {
    hasTarget = false;
}

void Bullet::SetBullet(engine::Vector2 FireForce, float bullet_damage, bool fireBall) {
    ReleaseTrail();
    if (rb.Get() == nullptr) rb = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = rb.Get()) {
        // Sleeping first drops whatever velocity the body kept from its last use.
        body->Sleep();
        body->AddForce(FireForce, engine::ForceMode2D::Impulse);
    } else {
        engine::Log::Error("Bullet " + engine::Quoted(gameObject()->name) + " has no body to push");
    }
    isFireBall = fireBall;
    damage = bullet_damage;
    if (engine::Transform* shown = look.Get()) {
        const float scale = LookScaleFor(damage);
        shown->SetLocalScale({scale, scale, 1});
    }
    if (!isFireBall) return;
    engine::GameObject* prefab = CtrPool::Instance()->FireTrail.Get();
    if (prefab == nullptr) return;
    engine::Transform* self = transform();
    engine::GameObject* trail = engine::ObjectPool::Current().Take(prefab, self->Position(), 0);
    if (trail == nullptr) return;
    fireEffect = trail;
    trail->transform()->SetParent(self, true);
}

void Bullet::ReleaseTrail() {
    engine::GameObject* trail = fireEffect.Get();
    fireEffect.Reset();
    if (trail == nullptr || trail->transform()->Parent() != transform()) return;
    engine::ObjectPool::Current().Return(trail, 0);
}

void Bullet::DespawnBullet() {
    ReleaseTrail();
    engine::ObjectPool::Current().Return(gameObject(), 0);
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    IHitableObj* target = other.gameObject()->GetComponent<IHitableObj>();
    if (target == nullptr) return;
    target->GetHit(damage);
    // A target that lived through the hit answers it; one destroyed shows its death instead.
    engine::GameObject* struck = other.gameObject();
    const auto* block = struck->GetComponent<Block>();
    if (struck->ActiveInHierarchy() && (block == nullptr || !block->isDestroyed)) {
        if (FieldEffects* effects = FieldEffects::Current())
            effects->OnHit(*struck, isFireBall, transform()->Position());
    }
    // The hit may have ended the level and cleared the field, this bullet with it.
    if (!IsActiveAndEnabled()) return;
    if (!hasTarget) ShowImpact();
    hasTarget = true;
    if (!isFireBall) DespawnBullet();
}

void Bullet::ShowImpact() {
    engine::GameObject* prefab = CtrPool::Instance()->impactParticle.Get();
    if (prefab == nullptr) return;
    engine::ObjectPool& pools = engine::ObjectPool::Current();
    // A limited pool at its maximum gives nothing: the hit still counts, unseen.
    if (engine::GameObject* impact = pools.Take(prefab, transform()->Position(), 0)) {
        pools.Return(impact, kImpactSeconds);
    }
}

float Bullet::LookScaleFor(float damage) {
    const float share = std::clamp(std::log10(std::max(damage, 1.0f)) / 3, 0.0f, 1.0f);
    return 1 + (kMostLookScale - 1) * share;
}

void Bullet::RemapReferences(const engine::CloneMap& map) {
    map.Remap(rb);
    map.Remap(look);
}
