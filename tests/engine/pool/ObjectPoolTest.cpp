/*
 * Exercises the engine's object pool: instances are cloned from an inactive template, lent by
 * Take, and switched off and kept for reuse by Return. Each test builds a template, usually gives
 * it a pool, then checks the pool's counts, the activity of its instances or the journal its Probe
 * components write. Delayed returns depend on engine time, so those tests step the engine to make
 * them fall due. Pools are looked up by the template object, which therefore serves as the key in
 * nearly every call.
 */
#include <gtest/gtest.h>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "support/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Probe;
using Entries = std::vector<std::string>;

class ObjectPoolTest : public EngineTest {
protected:
    // Bound to the fixture's own engine, which exists by now because base class members are
    // constructed first.
    ObjectPool& pools = engine.Pools();

    // The template is deactivated before the Probe is added, so the Probe writes no create or
    // enable entry for the template itself. Tests that compare the whole journal rely on this
    // order.
    GameObject* MakePrefab(const std::string& name) {
        GameObject* prefab = MakeObject(name);
        prefab->SetActive(false);
        prefab->AddComponent<Probe>(&journal, name);
        return prefab;
    }
};

TEST_F(ObjectPoolTest, InstancesMadeInAdvanceRunNothingUntilTaken) {
    GameObject* prefab = MakePrefab("bullet");
    pools.CreatePool(prefab, 10);
    EXPECT_EQ(pools.InstanceCount(prefab), 10);
    EXPECT_EQ(pools.IdleCount(prefab), 10);
    EXPECT_TRUE(journal.Entries().empty());
    // Idle instances are invisible to searches.
    EXPECT_EQ(engine.Scenes().FindFirstObjectOfType<Probe>(), nullptr);
}

TEST_F(ObjectPoolTest, TakeActivatesAtThePlaceInsideTheCallAndReturnDeactivates) {
    GameObject* prefab = MakePrefab("block");
    pools.CreatePool(prefab, 1);
    GameObject* first = pools.Take(prefab, {1, 2, 0}, 90);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->transform()->Parent(), nullptr);
    EXPECT_EQ(first->transform()->Position(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(first->transform()->Rotation(), 90);
    EXPECT_EQ(journal.Entries(), (Entries{"block:create", "block:enable"}));

    pools.Return(first);
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_FALSE(pools.IsLent(first));
    // The pool holds a single idle instance, so the second take has to reuse it instead of cloning
    // another.
    GameObject* again = pools.Take(prefab, {0, 0, 0});
    EXPECT_EQ(again, first);
    // Created once; enabled anew on every take.
    EXPECT_EQ(journal.Entries(),
              (Entries{"block:create", "block:enable", "block:disable", "block:enable"}));
}

TEST_F(ObjectPoolTest, LimitedPoolsStopAtTheirCapacity) {
    struct Case {
        int madeInAdvance;
        int maximum;
        int capacity;
    };
    // A maximum of 0 makes the number made in advance the capacity, so {10, 0} stops at 10. With
    // {10, 20} the pool hands out its 10 ready instances and then grows by 10 more.
    for (const Case& c : {Case{10, 0, 10}, Case{10, 20, 20}, Case{1, 1, 1}, Case{1, 2, 2}}) {
        // A new template per case gives each its own pool, although all share the name "fx".
        GameObject* prefab = MakePrefab("fx");
        pools.CreatePool(prefab, c.madeInAdvance, true, c.maximum);
        // Nothing is returned during the count, and the bound of 100 ends the loop even if the
        // pool never refuses.
        int taken = 0;
        while (taken < 100 && pools.Take(prefab, {}) != nullptr) ++taken;
        EXPECT_EQ(taken, c.capacity) << c.madeInAdvance << "/" << c.maximum;
        EXPECT_EQ(pools.InstanceCount(prefab), c.capacity);
    }
}

TEST_F(ObjectPoolTest, UnlimitedPoolsGrow) {
    GameObject* prefab = MakePrefab("coin");
    pools.CreatePool(prefab, 2);
    // The first two takes use the ready instances and the other three each add one, giving 5.
    for (int i = 0; i < 5; ++i) ASSERT_NE(pools.Take(prefab, {}), nullptr);
    EXPECT_EQ(pools.InstanceCount(prefab), 5);
}

TEST_F(ObjectPoolTest, ReturnedInstanceSurvivesItsFormerParent) {
    GameObject* prefab = MakePrefab("pickup");
    pools.CreatePool(prefab, 1);
    GameObject* container = MakeObject("container");
    GameObject* pickup = pools.Take(prefab, {});
    pickup->transform()->SetParent(container->transform());
    // Returning must detach the pickup from the container, or destroying the container would take
    // the pooled instance with it.
    pools.Return(pickup);
    GameObject::Destroy(container);
    engine.StepFrames(1);
    Ref<GameObject> ref(pickup);
    EXPECT_TRUE(ref);
    EXPECT_EQ(pools.Take(prefab, {}), pickup);
}

TEST_F(ObjectPoolTest, DelayedReturnIsDroppedWhenTheInstanceCameBackAndWasTakenAgain) {
    GameObject* prefab = MakePrefab("vfx");
    pools.CreatePool(prefab, 1);
    GameObject* vfx = pools.Take(prefab, {});
    // Due at 0.5 s, but the instance goes back by hand at 0.25 s and is lent again. The next step
    // runs to 0.75 s, past the old due time.
    pools.Return(vfx, 0.5);
    engine.StepSeconds(0.25);
    pools.Return(vfx);
    EXPECT_EQ(pools.Take(prefab, {}), vfx);
    engine.StepSeconds(0.5);
    // The first use's delayed return must not end the second use.
    EXPECT_TRUE(vfx->ActiveInHierarchy());
    pools.Return(vfx, 0.5);
    engine.StepSeconds(0.5);
    EXPECT_FALSE(vfx->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, ReturningNothingOrAStrangerLogsAnError) {
    LogCapture log;
    pools.Return(nullptr);
    GameObject* stranger = MakeObject("stranger");
    pools.Return(stranger);
    EXPECT_TRUE(stranger->ActiveInHierarchy());
    EXPECT_EQ(pools.Take(nullptr, {}), nullptr);
    // One error each for returning null, returning an object no pool lent, and taking with a null
    // template.
    ASSERT_EQ(log.Lines().size(), 3u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST_F(ObjectPoolTest, ClearAllDestroysEveryInstanceAndCancelsDelayedReturns) {
    GameObject* prefab = MakePrefab("block");
    pools.CreatePool(prefab, 2);
    Ref<GameObject> lent(pools.Take(prefab, {}));
    pools.Return(lent.Get(), 1.0);
    const int pendingBefore = engine.Delayed().PendingCount();
    EXPECT_EQ(pendingBefore, 1);
    pools.ClearAll();
    EXPECT_EQ(engine.Delayed().PendingCount(), 0);
    // No frame is stepped after ClearAll, so the reference must turn empty within the call itself.
    EXPECT_FALSE(lent);
    EXPECT_FALSE(pools.HasPool(prefab));
    // Pools can be made again afterwards.
    pools.CreatePool(prefab, 1);
    EXPECT_EQ(pools.InstanceCount(prefab), 1);
}

TEST_F(ObjectPoolTest, TemplateWithoutAPoolGetsOneOnFirstUse) {
    GameObject* prefab = MakePrefab("late");
    GameObject* instance = pools.Take(prefab, {3, 0, 0});
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(pools.HasPool(prefab));
    EXPECT_TRUE(pools.IsLent(instance));
}
