#pragma once
// Holds the template of everything the play field lends out in numbers (bullets, blocks, effects,
// pickups, flying icons) and makes their pools when the game scene is created.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Singleton.h"

class CtrPool : public Singleton<CtrPool> {
public:
    ENGINE_CLONEABLE(CtrPool)

    engine::Ref<engine::GameObject> Bullet;
    engine::Ref<engine::GameObject> impactParticle;
    engine::Ref<engine::GameObject> FireTrail;
    engine::Ref<engine::GameObject> Block;
    engine::Ref<engine::GameObject> BlockBomb;
    engine::Ref<engine::GameObject> BlockLong;
    engine::Ref<engine::GameObject> BlockSplit;
    engine::Ref<engine::GameObject> BlockDrift;
    engine::Ref<engine::GameObject> BlockShield;
    engine::Ref<engine::GameObject> BlockDeathVFX;
    engine::Ref<engine::GameObject> ExplosionVFX;
    engine::Ref<engine::GameObject> BlockBoss;
    engine::Ref<engine::GameObject> BossDeathVFX;
    engine::Ref<engine::GameObject> GetCoin;
    engine::Ref<engine::GameObject> GetGem;
    engine::Ref<engine::GameObject> GetHeart;
    engine::Ref<engine::GameObject> Coin_Reward_Obj;
    engine::Ref<engine::GameObject> Gem_Reward_Obj;
    engine::Ref<engine::GameObject> Heart_Reward_Obj;
    engine::Ref<engine::GameObject> PowerUpBox;
    engine::Ref<engine::GameObject> FreezeVFX;

    void OnCreate() override;
};
