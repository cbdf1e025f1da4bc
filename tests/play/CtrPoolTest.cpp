/*
 * Fills the template fields of a CtrPool, switches its holder object on and reads the resulting
 * pools back from the engine's pool service. Going live is what makes the pools, so templates have
 * to be assigned before holder->SetActive(true). The template pointer is the key for the queries
 * that follow: how many instances exist, how many are idle and how many Take hands out before it
 * gives null.
 */
#include "play/CtrPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "support/EngineFixture.h"

namespace {

class CtrPoolTest : public enginetest::EngineTest {
protected:
    engine::GameObject* holder = nullptr;
    CtrPool* pool = nullptr;

    // As a scene builder does: templates set first, creation when the object goes live.
    void SetUp() override {
        holder = MakeObject("CtrPool");
        // Has to come before AddComponent: on an active object the component would go live with
        // its templates still unset.
        holder->SetActive(false);
        pool = holder->AddComponent<CtrPool>();
    }

    engine::GameObject* Template(const char* name) {
        engine::GameObject* t = MakeObject(name);
        t->SetActive(false);
        return t;
    }
};

TEST_F(CtrPoolTest, EveryTemplateGetsItsPoolWithTheMadeInAdvanceCount) {
    struct Field {
        // A pointer to member lets one table drive both the assignment and the check of a field.
        engine::Ref<engine::GameObject> CtrPool::*member;
        int madeInAdvance;
    };
    const std::vector<Field> fields = {
        {&CtrPool::Bullet, 10},        {&CtrPool::impactParticle, 10},
        {&CtrPool::FireTrail, 10},     {&CtrPool::Block, 10},
        {&CtrPool::BlockBomb, 5},      {&CtrPool::BlockLong, 5},
        {&CtrPool::BlockDeathVFX, 10}, {&CtrPool::ExplosionVFX, 1},
        {&CtrPool::BlockBoss, 1},      {&CtrPool::BossDeathVFX, 1},
        {&CtrPool::GetCoin, 20},       {&CtrPool::GetGem, 20},
        {&CtrPool::GetHeart, 10},      {&CtrPool::Coin_Reward_Obj, 20},
        {&CtrPool::Gem_Reward_Obj, 5}, {&CtrPool::Heart_Reward_Obj, 5},
        {&CtrPool::PowerUpBox, 1},     {&CtrPool::FreezeVFX, 1},
    };
    // The templates share one name but are separate objects, so the differing counts below show
    // that pools are told apart by pointer and not by name.
    for (const auto& field : fields) pool->*field.member = Template("template");
    holder->SetActive(true);

    auto& pools = engine.Pools();
    for (const auto& field : fields) {
        engine::GameObject* t = (pool->*field.member).Get();
        EXPECT_TRUE(pools.HasPool(t));
        EXPECT_EQ(pools.InstanceCount(t), field.madeInAdvance);
        // Idle equal to total: creation hands nothing out.
        EXPECT_EQ(pools.IdleCount(t), field.madeInAdvance);
    }
    EXPECT_EQ(CtrPool::Instance(), pool);
}

// Takes until the pool gives nothing (or `atMost` were taken) and says how many came out.
int TakeAll(engine::ObjectPool& pools, engine::GameObject* t, int atMost) {
    // Nothing taken is given back, so the count measures how far the pool can grow. The bound ends
    // the loop for a pool without a limit.
    int taken = 0;
    while (taken < atMost && pools.Take(t, {0, 0, 0}) != nullptr) ++taken;
    return taken;
}

TEST_F(CtrPoolTest, LimitedPoolsStopAtTheirSize) {
    pool->BlockDeathVFX = Template("BlockDeathVFX");
    pool->impactParticle = Template("impactParticle");
    pool->BossDeathVFX = Template("BossDeathVFX");
    pool->FreezeVFX = Template("FreezeVFX");
    pool->Bullet = Template("Bullet");
    holder->SetActive(true);

    auto& pools = engine.Pools();
    struct Case {
        engine::GameObject* t;
        int most;
    };
    // Maximum 0 with the limit on keeps the 10 made in advance.
    const std::vector<Case> cases = {{pool->BlockDeathVFX.Get(), 10},
                                     {pool->impactParticle.Get(), 20},
                                     {pool->BossDeathVFX.Get(), 1},
                                     {pool->FreezeVFX.Get(), 2}};
    // Asking for 100 is above these limits, so the loop ends on a null from Take. impactParticle
    // starts with 10 and grows to 20 before that happens.
    for (const auto& c : cases) {
        EXPECT_EQ(TakeAll(pools, c.t, 100), c.most) << c.t->name;
        EXPECT_EQ(pools.InstanceCount(c.t), c.most) << c.t->name;
    }
    // The unlimited ones grow as needed.
    EXPECT_EQ(TakeAll(pools, pool->Bullet.Get(), 25), 25);
    // 10 were made in advance and 15 more on demand.
    EXPECT_EQ(pools.InstanceCount(pool->Bullet.Get()), 25);
}

TEST_F(CtrPoolTest, UnsetTemplatesGetNoPoolAndNothingFails) {
    engine::LogCapture log;
    pool->Block = Template("Block");
    holder->SetActive(true);

    EXPECT_TRUE(engine.Pools().HasPool(pool->Block.Get()));
    EXPECT_EQ(engine.Pools().InstanceCount(pool->Block.Get()), 10);
    EXPECT_FALSE(pool->Bullet);
    // An unset field holds null, so a pool made for one would show up under the null key.
    EXPECT_FALSE(engine.Pools().HasPool(nullptr));
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_EQ(CtrPool::Instance(), pool);
}

}  // namespace
