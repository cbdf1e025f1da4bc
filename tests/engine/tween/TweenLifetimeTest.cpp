// How tweens end and what may happen while they do: stale handles, kills without completion,
// completions and setters that change the manager under it, pooled and destroyed targets.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"

using namespace engine;
using tweentest::Meter;
using tweentest::TweenTest;

TEST_F(TweenTest, AHandleOfAnEndedTweenDoesNothingEvenAfterItsSlotIsReused) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tween first = Tweens::MoveX(a, 1, 0.1f);
    Step(6);
    EXPECT_TRUE(first.IsSet());
    EXPECT_FALSE(first.IsActive());
    const int slots = Manager().SlotCount();

    int secondDone = 0;
    Tween second = Tweens::MoveX(b, 5, 0.5f).OnComplete([&] { ++secondDone; });
    EXPECT_EQ(Manager().SlotCount(), slots);  // the freed slot was taken again

    // Every call through the old handle misses the tween now in its slot.
    first.Pause();
    first.SetTimeScale(0);
    first.SetLoops(3, LoopType::Yoyo);
    first.SetEase(Ease::OutBack);
    first.SetRelative();
    first.SetDelay(2);
    first.SetRealTime();
    first.OnComplete([] { ADD_FAILURE() << "a stale handle reached a later tween"; });
    first.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(first.Elapsed(), 0);
    EXPECT_EQ(first.Duration(), 0);
    EXPECT_TRUE(second.IsPlaying());
    Step(30);
    EXPECT_EQ(b->Position().x, 5);
    EXPECT_EQ(secondDone, 1);

    // A handle that never had a tween is just as harmless.
    Tween none;
    none.Kill();
    none.Pause();
    none.SetTimeScale(2);
    EXPECT_FALSE(none.IsSet());
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, AHandleFromAnEarlierEngineNeverMatchesATweenOfANewOne) {
    Tween old;
    {
        Engine earlier;
        old = Tweens::MoveX(GameObject::Create("a")->transform(), 1, 1);
        EXPECT_TRUE(old.IsActive());
    }
    // The fixture's engine is current again; its first tween lands in the same slot number.
    Transform* b = Make("b");
    Tween fresh = Tweens::MoveX(b, 1, 0.5f);
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, KillingATweenRunsNoCompletionAndLeavesThePropertyWhereItWas) {
    struct Way {
        const char* name;
        std::function<void(TweenManager&, Tween, Transform*)> kill;
    };
    const Way ways[] = {
        {"handle",
         [](TweenManager&, Tween t, Transform*) {
             t.Kill();
         }},
        {"target",
         [](TweenManager&, Tween, Transform* x) {
             EXPECT_EQ(Tweens::Kill(x), 1);
         }},
        {"property",
         [](TweenManager&, Tween, Transform* x) {
             EXPECT_EQ(Tweens::Kill(x, TweenProperties::PositionX), 1);
         }},
        {"object",
         [](TweenManager& m, Tween, Transform* x) {
             m.KillObject(x->gameObject());
         }},
        {"all",
         [](TweenManager& m, Tween, Transform*) {
             m.KillAll();
         }},
    };
    for (const Way& way : ways) {
        Transform* t = Make(way.name);
        int completions = 0;
        Tween tween = Tweens::MoveX(t, 6, 0.5f).OnComplete([&] { ++completions; });
        Step(10);
        way.kill(Manager(), tween, t);
        EXPECT_FALSE(tween.IsActive()) << way.name;
        EXPECT_FALSE(Tweens::IsTweening(t)) << way.name;
        const float held = t->Position().x;
        EXPECT_NEAR(held, 2, 1e-4) << way.name;
        Step(40);
        EXPECT_EQ(t->Position().x, held) << way.name;
        EXPECT_EQ(completions, 0) << way.name;
    }
}

TEST_F(TweenTest, ACompletionMayKillPauseAndMakeTweensAndTheSamePassHonoursIt) {
    Transform* earlierT = Make("earlier");
    Transform* finisherT = Make("finisher");
    Transform* laterT = Make("later");
    Transform* pausedT = Make("paused");
    Transform* freshT = Make("fresh");
    int laterDone = 0;
    int earlierDone = 0;
    Tween fresh;
    Tween earlier = Tweens::MoveX(earlierT, 10, 1).OnComplete([&] { ++earlierDone; });
    Tween later;
    Tween paused;
    Tweens::MoveX(finisherT, 10, 0.5f).OnComplete([&] {
        earlier.Kill();  // already updated in this pass
        later.Kill();    // not yet reached in this pass
        paused.Pause();
        fresh = Tweens::MoveX(freshT, 10, 1);
    });
    later = Tweens::MoveX(laterT, 10, 0.5f).OnComplete([&] { ++laterDone; });
    paused = Tweens::MoveX(pausedT, 10, 1);

    Step(29);
    const float laterAt29 = laterT->Position().x;
    const float pausedAt29 = pausedT->Position().x;
    Step();
    EXPECT_EQ(finisherT->Position().x, 10);
    EXPECT_EQ(laterT->Position().x, laterAt29);
    EXPECT_EQ(pausedT->Position().x, pausedAt29);
    EXPECT_NEAR(earlierT->Position().x, 5, 1e-4);
    // Made during the pass: it begins in the next one.
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(freshT->Position().x, 0);
    Step();
    EXPECT_GT(freshT->Position().x, 0);
    Step(60);
    EXPECT_EQ(laterDone, 0);
    EXPECT_EQ(earlierDone, 0);
    EXPECT_EQ(pausedT->Position().x, pausedAt29);
    EXPECT_TRUE(paused.IsActive());
}

TEST_F(TweenTest, ATweenMayKillItselfFromItsOwnCompletionGetterOrSetter) {
    Transform* t = Make("t");
    Tween self;
    int completions = 0;
    self = Tweens::MoveX(t, 1, 0.25f).OnComplete([&] {
        ++completions;
        EXPECT_FALSE(self.IsActive());
        self.Kill();
        self.SetLoops(3);
        self.Play();
        // Made in its own completion: takes the next slot, not the one being finished.
        Tweens::MoveX(t, 2, 0.25f);
    });
    Step(15);
    EXPECT_EQ(completions, 1);
    Step(15);
    EXPECT_EQ(t->Position().x, 2);

    // A setter that kills its tween on the third write: no later writes, no completion.
    Meter* meter = AddMeter(Make("meter"));
    int writes = 0;
    int setterDone = 0;
    Tween bySetter;
    bySetter = Tweens::To(
                   meter, [meter] { return meter->level; },
                   [&, meter](float v) {
                       meter->level = v;
                       if (++writes == 3) bySetter.Kill();
                   },
                   1, 0.5f)
                   .OnComplete([&] { ++setterDone; });
    // And a getter that kills its own tween as it begins.
    Tween byGetter;
    byGetter = Tweens::To(
        meter,
        [&, meter] {
            byGetter.Kill();
            return meter->count;
        },
        [meter](int v) { meter->count = v; }, 50, 0.5f);
    Step(60);
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(setterDone, 0);
    EXPECT_EQ(meter->count, 0);
    EXPECT_FALSE(bySetter.IsActive());
    EXPECT_FALSE(byGetter.IsActive());
}

TEST_F(TweenTest, ACompletionMayReturnItsOwnObjectToItsPool) {
    GameObject* prefab = GameObject::Create("Coin");
    GameObject::Create("Glow", prefab->transform());
    prefab->SetActive(false);
    ObjectPool& pools = engine.Pools();
    pools.CreatePool(prefab, 1);
    GameObject* coin = pools.Take(prefab, {0, 0, 0});
    Transform* glow = coin->transform()->GetChild(0);
    Transform* bystander = Make("bystander");

    int scaleDone = 0;
    int glowDone = 0;
    Tweens::Scale(coin->transform(), 2, 1).OnComplete([&] { ++scaleDone; });
    Tweens::Scale(glow, 3, 1).OnComplete([&] { ++glowDone; });
    Tweens::Move(coin->transform(), {3, 0, 0}, 0.5f).OnComplete([&, coin] {
        ObjectPool::Current().Return(coin);
    });
    Tween other = Tweens::MoveX(bystander, 1, 1);
    Step(30);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_FALSE(pools.IsLent(coin));
    EXPECT_FALSE(Tweens::IsTweening(coin->transform()));
    EXPECT_FALSE(Tweens::IsTweening(glow));
    EXPECT_TRUE(other.IsActive());

    // Taken again: nothing from its last use moves it any more.
    GameObject* again = pools.Take(prefab, {-1, 0, 0});
    ASSERT_EQ(again, coin);
    const Vector3 scale = coin->transform()->LocalScale();
    Step(60);
    EXPECT_EQ(coin->transform()->Position(), Vector3(-1, 0, 0));
    EXPECT_EQ(coin->transform()->LocalScale(), scale);
    EXPECT_EQ(scaleDone, 0);
    EXPECT_EQ(glowDone, 0);
    EXPECT_EQ(bystander->Position().x, 1);
}

TEST_F(TweenTest, TweensOfADestroyedTargetAreDroppedSilently) {
    Transform* doomed = Make("doomed");
    Transform* survivor = Make("survivor");
    int completions = 0;
    Tweens::Move(doomed, {5, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    Tweens::Scale(doomed, 3, 0.5f).Pause();
    Tweens::MoveX(survivor, 2, 0.5f);
    LogCapture log;
    Step(5);
    // Freed at the end of the next frame; from then on its tweens are gone.
    GameObject::Destroy(doomed->gameObject());
    Step(35);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(survivor->Position().x, 2);
    EXPECT_EQ(Manager().ActiveCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenTest, AGetterSetterTweenIsDroppedWhenItsOwnerIsDestroyed) {
    Transform* bar = Make("bar");
    Meter* counter = AddMeter(bar);
    Meter* neighbour = AddMeter(bar);
    int completions = 0;
    // The setter writes into the owner itself: after the owner is freed, a write would be a
    // use after free (the sanitizer build catches it).
    Tweens::To(
        counter, [counter] { return counter->count; }, [counter](int v) { counter->count = v; },
        1000, 1)
        .OnComplete([&] { ++completions; });
    Tweens::To(
        neighbour, [neighbour] { return neighbour->count; },
        [neighbour](int v) { neighbour->count = v; }, 1000, 1);
    Step(10);
    GameObject::Destroy(counter);
    Step(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(neighbour->count, 1000);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionThatThrowsIsLoggedAndTheFrameGoesOn) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tweens::MoveX(a, 1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::MoveX(b, 1, 0.25f);
    LogCapture log;
    Step(15);
    EXPECT_TRUE(log.ContainsError("A tween completion threw: boom"));
    EXPECT_EQ(b->Position().x, 1);
}
