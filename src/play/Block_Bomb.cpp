#include "play/Block_Bomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "game/GameSounds.h"
#include "play/CtrPool.h"
#include "play/effects/FieldEffects.h"

void Block_Bomb::SetHP(float value) {
    Block::SetHP(value);
}

void Block_Bomb::DestroyObj() {
    GameSounds::BombBlast();
    StopAndReport();
    PlayEffect(CtrPool::Instance()->ExplosionVFX, 1);

    const engine::Vector3 centre = transform()->Position();
    FieldEffects* effects = FieldEffects::Current();
    if (effects != nullptr) {
        effects->OnKill(*this, nullptr);
        effects->OnBlast(centre, explosionRadius);
    }
    const int damage = FullHP() / 2;
    // The query is a snapshot: a neighbouring bomb that goes off inside this loop runs its own
    // query and goes back to its pool before this loop moves on.
    for (engine::Collider* area : engine::Physics2D::OverlapCircleAll(
             {centre.x, centre.y}, explosionRadius, Data::BlockLayerMask())) {
        if (area == nullptr || !area->isTrigger) continue;
        engine::GameObject* other = area->gameObject();
        if (other == gameObject() || !other->ActiveInHierarchy()) continue;
        // The neighbour's own rules apply: ignored outside play and once destroyed.
        Block* block = other->GetComponent<Block>();
        if (block == nullptr) continue;
        block->GetHit(static_cast<float>(damage));
        if (effects != nullptr && other->ActiveInHierarchy() && !block->isDestroyed)
            effects->OnHit(*other, false, centre);
    }
    ReturnToPool();
}
