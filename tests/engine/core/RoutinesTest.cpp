/*
 * Runs coroutine routines on a component and checks on which frame each wait resumes and what ends
 * a routine early. The routines report through pointers to the test's locals: a test starts one
 * with StartRoutine, steps the engine and reads the ticks, strings or end frame back. Frames run
 * at sixty to the second and count up from zero in a new test, which is why exact frame numbers
 * can be expected.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Runner : public Component {
public:
    // The pointer is used again after each wait, so its target must outlive the routine and not
    // just the starting call. The same holds for the other routines here.
    Routine Steps(std::vector<std::string>* out) {
        out->push_back("first");
        co_await NextFrame();
        out->push_back("second");
        co_await NextFrame();
        out->push_back("third");
    }

    Routine WaitGame(double seconds, int64_t* endFrame) {
        co_await WaitForSeconds(seconds);
        *endFrame = Time::FrameCount();
    }

    Routine WaitReal(double seconds, int64_t* endFrame) {
        co_await WaitForSecondsRealtime(seconds);
        *endFrame = Time::FrameCount();
    }

    Routine Forever(int* ticks) {
        // Has no end of its own, so it runs until it is stopped or its owner goes inactive or is
        // destroyed. The count is one for the start call plus one for each frame stepped.
        while (true) {
            ++*ticks;
            co_await NextFrame();
        }
    }

    Routine StopSelf(int* ticks) {
        ++*ticks;
        co_await NextFrame();
        ++*ticks;
        // Stopping from inside does not cut the current step short: control goes on to the next
        // co_await and does not come back from there.
        StopRoutine(self);
        co_await NextFrame();
        ++*ticks;  // never reached
    }

    Routine DeactivateOwn(int* ticks) {
        ++*ticks;
        co_await NextFrame();
        // The line after this still runs, as in StopSelf; the routine ends at the wait that
        // follows.
        gameObject()->SetActive(false);
        ++*ticks;
        co_await NextFrame();
        ++*ticks;  // never reached
    }

    Routine Until(bool* flag, int64_t* endFrame) {
        // The lambda copies the pointer and not the flag, so a change the test makes later is seen
        // at the next check.
        co_await WaitUntil([flag] { return *flag; });
        *endFrame = Time::FrameCount();
    }

    Routine AfterOther(RoutineHandle other, int64_t* endFrame) {
        co_await WaitForRoutine(other);
        *endFrame = Time::FrameCount();
    }

    Routine EndOfFrameMark(std::vector<std::string>* out) {
        co_await EndOfFrame();
        out->push_back("end of frame");
    }

    // Filled in by the test from the result of StartRoutine, which arrives only after the first
    // step has run. That is why StopSelf waits a frame before using it.
    RoutineHandle self;
};

}  // namespace

class RoutinesTest : public EngineTest {
protected:
    Runner* MakeRunner(const std::string& name = "runner", Transform* parent = nullptr) {
        return MakeObject(name, parent)->AddComponent<Runner>();
    }
};

TEST_F(RoutinesTest, FirstStepRunsInsideTheStartCall) {
    Runner* runner = MakeRunner();
    std::vector<std::string> out;
    RoutineHandle handle = runner->StartRoutine(runner->Steps(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    engine.StepFrames(1);
    EXPECT_EQ(out.size(), 2u);
    engine.StepFrames(1);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine.Routines().RunningCount(), 0);
}

TEST_F(RoutinesTest, TenthOfASecondTakesSixFramesFromEveryStartFrame) {
    Runner* runner = MakeRunner();
    // Sums of 1/60 s steps are inexact and can fall just short of or beyond 0.1 s, depending on
    // the clock at the start. Each pass moves on seven frames, so 120 start times are tried, and
    // the seventh frame leaves room for a late finish to show.
    for (int start = 0; start < 120; ++start) {
        int64_t endFrame = -1;
        const int64_t startFrame = Time::FrameCount();
        runner->StartRoutine(runner->WaitGame(0.1, &endFrame));
        engine.StepFrames(7);
        EXPECT_EQ(endFrame - startFrame, 6) << "started on frame " << startFrame;
    }
}

TEST_F(RoutinesTest, RealTimeWaitsGoOnWhilePausedAndGameTimeWaitsStop) {
    Runner* runner = MakeRunner();
    int64_t gameEnd = -1;
    int64_t realEnd = -1;
    runner->StartRoutine(runner->WaitGame(0.5, &gameEnd));
    runner->StartRoutine(runner->WaitReal(0.5, &realEnd));
    Time::SetTimeScale(0);
    engine.StepFrames(60);
    // Half a second of real time ends on frame 30 in spite of the pause. The sixty paused frames
    // add nothing to the game-time wait, so it needs 30 more and ends on frame 90.
    EXPECT_EQ(realEnd, 30);
    EXPECT_EQ(gameEnd, -1);
    Time::SetTimeScale(1);
    engine.StepFrames(30);
    EXPECT_EQ(gameEnd, 90);
}

TEST_F(RoutinesTest, RoutinesEndWhenTheirObjectOrAnAncestorGoesInactive) {
    GameObject* parent = MakeObject("parent");
    Runner* runner = MakeRunner("child", parent->transform());
    int ticks = 0;
    RoutineHandle handle = runner->StartRoutine(runner->Forever(&ticks));
    engine.StepFrames(2);
    EXPECT_EQ(ticks, 3);
    parent->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Showing the parent again does not bring the routine back, so the count stays at 3.
    parent->SetActive(true);
    engine.StepFrames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutinesTest, RoutinesOfAPanelOutsideItsHiddenHolderRun) {
    GameObject* panel = MakeObject("panel");
    GameObject* holder = MakeObject("holder", panel->transform());
    Runner* runner = panel->AddComponent<Runner>();
    // The runner sits on the panel, and an inactive child has no effect on its parent, so the
    // count reaches 1 + 3 = 4.
    holder->SetActive(false);
    int ticks = 0;
    runner->StartRoutine(runner->Forever(&ticks));
    engine.StepFrames(3);
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutinesTest, StartingOnAnInactiveObjectIsAnError) {
    Runner* runner = MakeRunner();
    runner->gameObject()->SetActive(false);
    LogCapture log;
    int ticks = 0;
    // Not even the first step of the body runs, and the returned handle is already not running.
    RoutineHandle handle = runner->StartRoutine(runner->Forever(&ticks));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ticks, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

TEST_F(RoutinesTest, ARoutineMayStopItselfOrDeactivateItsOwnerFromInsideItsStep) {
    Runner* runner = MakeRunner();
    int ticks = 0;
    runner->self = runner->StartRoutine(runner->StopSelf(&ticks));
    engine.StepFrames(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(runner->self.IsRunning());

    Runner* other = MakeRunner("other");
    int otherTicks = 0;
    RoutineHandle handle = other->StartRoutine(other->DeactivateOwn(&otherTicks));
    engine.StepFrames(3);
    EXPECT_EQ(otherTicks, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine.Routines().RunningCount(), 0);
}

TEST_F(RoutinesTest, AStaleHandleNeverReachesTheRoutineThatReusedItsSlot) {
    Runner* runner = MakeRunner();
    int first = 0;
    RoutineHandle stale = runner->StartRoutine(runner->Forever(&first));
    stale.Stop();
    int second = 0;
    RoutineHandle fresh = runner->StartRoutine(runner->Forever(&second));
    // Both routines got the same slot in turn, so the slot number alone cannot tell the handles
    // apart.
    EXPECT_EQ(fresh.Slot(), stale.Slot());
    // Both ways of stopping are tried with the old handle, and neither may touch the new routine.
    stale.Stop();
    runner->StopRoutine(stale);
    EXPECT_FALSE(stale.IsRunning());
    EXPECT_TRUE(fresh.IsRunning());
    engine.StepFrames(1);
    EXPECT_EQ(second, 2);
}

TEST_F(RoutinesTest, ConditionAndRoutineWaits) {
    Runner* runner = MakeRunner();
    bool flag = false;
    int64_t untilEnd = -1;
    RoutineHandle waiting = runner->StartRoutine(runner->Until(&flag, &untilEnd));
    int64_t afterEnd = -1;
    runner->StartRoutine(runner->AfterOther(waiting, &afterEnd));
    engine.StepFrames(5);
    EXPECT_EQ(untilEnd, -1);
    flag = true;
    engine.StepFrames(1);
    // The flag changes between steps, so the condition is first found true on frame 6.
    EXPECT_EQ(untilEnd, 6);
    engine.StepFrames(1);
    // Either frame is accepted, since the waiter may be looked at before or after the other
    // routine finishes on frame 6.
    EXPECT_GE(afterEnd, 6);
    EXPECT_LE(afterEnd, 7);
}

TEST_F(RoutinesTest, EndOfFrameWaitResumesInTheSameFrameAfterTheOtherPhases) {
    struct Late : Component {
        std::vector<std::string>* out = nullptr;
        void LateUpdate() override { out->push_back("late"); }
    };
    Runner* runner = MakeRunner();
    std::vector<std::string> out;
    runner->gameObject()->AddComponent<Late>()->out = &out;
    // A frame before the clear, so the list then holds only entries from the two frames under
    // test.
    engine.StepFrames(1);
    out.clear();
    struct Starter : Component {
        Runner* runner = nullptr;
        std::vector<std::string>* out = nullptr;
        bool done = false;
        void Update() override {
            // Update runs on every frame, so without this the second frame would start another
            // routine and add a second end-of-frame entry.
            if (done) return;
            done = true;
            runner->StartRoutine(runner->EndOfFrameMark(out));
        }
    };
    auto* starter = runner->gameObject()->AddComponent<Starter>();
    // Set after AddComponent has returned but before any frame is stepped, so Update never sees
    // the null pointers.
    starter->runner = runner;
    starter->out = &out;
    engine.StepFrames(2);
    // Started from an update: the same frame's late update, then the end-of-frame step.
    EXPECT_EQ(out, (std::vector<std::string>{"late", "end of frame", "late"}));
}

TEST_F(RoutinesTest, DestroyingTheOwnerEndsItsRoutines) {
    Runner* runner = MakeRunner();
    int ticks = 0;
    RoutineHandle handle = runner->StartRoutine(runner->Forever(&ticks));
    GameObject::Destroy(runner->gameObject());
    engine.StepFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    // One tick from the start call and one from the first frame, because destruction waits until
    // that frame ends. The second frame adds none.
    EXPECT_EQ(ticks, 2);
}
