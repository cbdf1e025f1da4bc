#include "play/CtrPool.h"

#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"

namespace {

void MakePool(const engine::Ref<engine::GameObject>& prefab, int madeInAdvance,
              bool limited = false, int maximum = 0) {
    // A scene may leave a template unset; it simply has no pool.
    if (engine::GameObject* object = prefab.Get()) {
        engine::Engine::Current().Pools().CreatePool(object, madeInAdvance, limited, maximum);
    }
}

}  // namespace

void CtrPool::OnCreate() {
    Singleton<CtrPool>::OnCreate();

    MakePool(Bullet, 10);
    MakePool(impactParticle, 10, true, 20);
    MakePool(FireTrail, 10);
    MakePool(BossDeathVFX, 1, true, 1);
    // Maximum 0 with the limit on: never more than the 10 made in advance, so a burst of
    // destroyed blocks shows at most 10 effects at once.
    MakePool(BlockDeathVFX, 10, true, 0);
    MakePool(Block, 10);
    MakePool(BlockBomb, 5);
    MakePool(BlockLong, 5);
    MakePool(BlockSplit, 5);
    MakePool(BlockDrift, 5);
    MakePool(BlockShield, 5);
    MakePool(BlockBoss, 1);
    MakePool(ExplosionVFX, 1);
    MakePool(GetCoin, 20);
    MakePool(GetGem, 20);
    MakePool(GetHeart, 10);
    MakePool(Coin_Reward_Obj, 20);
    MakePool(Gem_Reward_Obj, 5);
    MakePool(Heart_Reward_Obj, 5);
    MakePool(PowerUpBox, 1);
    MakePool(FreezeVFX, 1, true, 2);
}
