/*
 * Checks when a call queued with Invoke fires and what drops it before then. Each test queues
 * lambdas on a component, steps the engine by hand and then looks at counters or recorded frame
 * numbers. The lambdas write to locals of the test by reference, so all stepping is done before
 * the test body returns.
 */
#include <gtest/gtest.h>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

class DelayedCallsTest : public EngineTest {
protected:
    Component* Holder(const std::string& name = "holder") {
        return MakeObject(name)->AddComponent<Component>();
    }
};

TEST_F(DelayedCallsTest, FiresOnceAfterItsDelayOfGameTime) {
    Component* holder = Holder();
    int calls = 0;
    int64_t frame = -1;
    // Steps run at sixty to the second, so 0.5 s is 30 frames: 29 steps leave the count at zero,
    // and the call lands on frame 30.
    holder->Invoke(0.5, [&] {
        ++calls;
        frame = Time::FrameCount();
    });
    engine.StepFrames(29);
    EXPECT_EQ(calls, 0);
    engine.StepFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frame, 30);
}

TEST_F(DelayedCallsTest, GameTimeCallsWaitWhilePausedAndRealTimeCallsDoNot) {
    Component* holder = Holder();
    int game = 0;
    int real = 0;
    holder->Invoke(0.2, [&] { ++game; });
    holder->Invoke(
        0.2, [&] { ++real; }, true);
    // A time scale of zero stops game time, so only the call queued with true as its last argument
    // comes due.
    Time::SetTimeScale(0);
    engine.StepSeconds(1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    engine.StepSeconds(0.25);
    EXPECT_EQ(game, 1);
}

TEST_F(DelayedCallsTest, DroppedWhenTheObjectLeftPlayEvenIfItCameBack) {
    Component* holder = Holder();
    int calls = 0;
    holder->Invoke(0.5, [&] { ++calls; });
    engine.StepSeconds(0.2);
    holder->gameObject()->SetActive(false);
    // Active again before the next step, so checking the active state only when the call comes due
    // would miss the gap.
    holder->gameObject()->SetActive(true);
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallsTest, DroppedWhenTheObjectIsDestroyed) {
    Component* holder = Holder();
    int calls = 0;
    holder->Invoke(0.1, [&] { ++calls; });
    GameObject::Destroy(holder->gameObject());
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.Delayed().PendingCount(), 0);
}

TEST_F(DelayedCallsTest, CallsMadeWhileFiringWaitForALaterFrame) {
    Component* holder = Holder();
    std::vector<int64_t> frames;
    holder->Invoke(0, [&] {
        frames.push_back(Time::FrameCount());
        // Queued during frame 1 with no delay, yet it runs on frame 2, not in the same pass.
        holder->Invoke(0, [&] { frames.push_back(Time::FrameCount()); });
    });
    engine.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

TEST_F(DelayedCallsTest, ACallMayCancelEveryCallItsOwnIncluded) {
    Component* holder = Holder();
    const std::string big(200, 'x');  // too big for the function's in-place storage
    std::string seen;
    int later = 0;
    holder->Invoke(0.1, [&, big] {
        engine.Delayed().CancelAll();
        // Reading the captured copy after CancelAll shows that the running function outlives the
        // emptied queue.
        seen = big;
    });
    holder->Invoke(0.1, [&] { ++later; });
    engine.StepSeconds(0.5);
    EXPECT_EQ(seen, big);
    EXPECT_EQ(later, 0);
}
