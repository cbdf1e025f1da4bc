/*
 * Loads scene 1 into a fresh engine for each test and checks what it sets up before play begins.
 * The fixture resets the static game flags, registers the build list and loads the scene, so a
 * test starts with the scene's objects present but has to step frames itself. Two tests go from
 * the CtrPool's template references to the engine's pools, and the last one steps the engine until
 * the manager is idle.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/LayerMask.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Renderer.h"
#include "game/Game_Manager.h"
#include "play/Block.h"
#include "play/CtrPool.h"
#include "play/PowerUpObject.h"
#include "scenes/BuildList.h"
#include "support/EngineFixture.h"

namespace {

class GameSceneTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // These flags are static and outlive a test's engine, so they are cleared before the scene
        // loads and can read them.
        Game_Manager::IsPlaying = false;
        Game_Manager::isGameSkipped = false;
        // The index given to LoadScene refers to this list, so registration has to come first.
        scenes::RegisterBuildList(engine.Scenes());
        engine.Scenes().LoadScene(1);
    }
};

}  // namespace

TEST_F(GameSceneTest, EveryTemplateIsAnInactiveObjectWithALookAndItsPool) {
    CtrPool* pool = engine.Scenes().FindFirstObjectOfType<CtrPool>();
    ASSERT_NE(pool, nullptr);
    struct Expected {
        const char* name;
        engine::GameObject* prefab;
        int madeInAdvance;
    };
    const Expected templates[] = {
        {"Bullet", pool->Bullet.Get(), 10},
        {"impactParticle", pool->impactParticle.Get(), 10},
        {"FireTrail", pool->FireTrail.Get(), 10},
        {"Block", pool->Block.Get(), 10},
        {"BlockBomb", pool->BlockBomb.Get(), 5},
        {"BlockLong", pool->BlockLong.Get(), 5},
        {"BlockDeathVFX", pool->BlockDeathVFX.Get(), 10},
        {"ExplosionVFX", pool->ExplosionVFX.Get(), 1},
        {"BlockBoss", pool->BlockBoss.Get(), 1},
        {"BossDeathVFX", pool->BossDeathVFX.Get(), 1},
        {"GetCoin", pool->GetCoin.Get(), 20},
        {"GetGem", pool->GetGem.Get(), 20},
        {"GetHeart", pool->GetHeart.Get(), 10},
        {"Coin_Reward_Obj", pool->Coin_Reward_Obj.Get(), 20},
        {"Gem_Reward_Obj", pool->Gem_Reward_Obj.Get(), 5},
        {"Heart_Reward_Obj", pool->Heart_Reward_Obj.Get(), 5},
        {"PowerUpBox", pool->PowerUpBox.Get(), 1},
        {"FreezeVFX", pool->FreezeVFX.Get(), 1},
    };
    for (const Expected& expected : templates) {
        // Stops the test at a null template, because the checks below dereference it.
        ASSERT_NE(expected.prefab, nullptr) << expected.name;
        // Catches swapped references: BlockBomb and BlockLong both expect 5 instances, so the
        // count alone would not tell them apart.
        EXPECT_EQ(expected.prefab->name, expected.name);
        EXPECT_FALSE(expected.prefab->ActiveSelf()) << expected.name;
        EXPECT_NE(expected.prefab->GetComponentInChildren<engine::Renderer>(true), nullptr)
            << expected.name << " has no look";
        // An exact count holds only while nothing has made a pool grow; no frame has been stepped
        // yet.
        EXPECT_EQ(engine.Pools().InstanceCount(expected.prefab), expected.madeInAdvance)
            << expected.name;
    }
    // What the gun aims at lives on the "Block" layer.
    for (engine::GameObject* aimed :
         {pool->Block.Get(), pool->BlockBomb.Get(), pool->BlockLong.Get(), pool->BlockBoss.Get(),
          pool->PowerUpBox.Get()}) {
        EXPECT_EQ(aimed->layer, engine::LayerMask::NameToLayer("Block")) << aimed->name;
    }
    EXPECT_NE(pool->Block.Get()->GetComponent<Block>(), nullptr);
    EXPECT_NE(pool->PowerUpBox.Get()->GetComponent<PowerUpObject>(), nullptr);
}

TEST_F(GameSceneTest, TheLimitedDeathEffectPoolRunsOutAtTen) {
    CtrPool* pool = engine.Scenes().FindFirstObjectOfType<CtrPool>();
    ASSERT_NE(pool, nullptr);
    // Counts successful takes only: the eleventh returns null and leaves 10. The bound of 20 ends
    // the loop if the pool grows instead, and the check then fails.
    int taken = 0;
    while (taken < 20 && engine.Pools().Take(pool->BlockDeathVFX.Get(), {}) != nullptr) ++taken;
    EXPECT_EQ(taken, 10);
}

TEST_F(GameSceneTest, TheManagerLaunchesIntoIdleWithTheUiSceneLoaded) {
    auto* manager = engine.Scenes().FindFirstObjectOfType<Game_Manager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->m_Mode, Data::Mode::Release);
    ASSERT_TRUE(engine.StepUntil(
        [&] { return manager->CurrentGameState() == Data::GameState::Idle; }, 120));
    EXPECT_NE(engine.Scenes().GetSceneByName("UI"), nullptr);
    EXPECT_EQ(manager->PreviousGameState(), Data::GameState::None);
}
