/*
 * Drives a MoveableObj through the engine's tweens frame by frame and checks position, flags and
 * completion count at exact frames. SetMovement stores the points and the duration, Move or
 * MoveLoops starts a tween from where the object stands, and the tween's end calls OnCompleteMove,
 * which RecordingMover overrides to note the state it finds. Pause, continue, stop and time scale
 * changes act on that running tween through the mover's handle. Most timing checks stop one frame
 * short of the expected arrival and then take the last frame alone, so a completion that is early
 * or late by a frame fails.
 */
#include "play/MoveableObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::Tweens;
using engine::Vector3;

// A mover that notes each completion, as a block notes reaching the finish line; it checks
// that Move calls the subclass's OnCompleteMove and that the base part ran first.
class RecordingMover : public MoveableObj {
public:
    ENGINE_CLONEABLE(RecordingMover)

    int completions = 0;
    Vector3 positionAtCompletion;
    // Both flags start at the opposite of what a completion should record, so a completion that
    // did not run cannot pass for a good one.
    bool finishedAtCompletion = false;
    bool movingAtCompletion = true;

protected:
    void OnCompleteMove() override {
        // The base runs first so that the flags noted below are the ones it has set: FinishMove
        // true and isMoving false.
        MoveableObj::OnCompleteMove();
        ++completions;
        positionAtCompletion = transform()->Position();
        finishedAtCompletion = FinishMove;
        movingAtCompletion = isMoving;
    }
};

class MoveableObjTest : public enginetest::EngineTest {
protected:
    const Vector3 start{0, 10, 0};
    const Vector3 end{1.28f, -3.3f, 0};

    RecordingMover* MakeMover(Vector3 at, engine::Transform* parent = nullptr) {
        engine::GameObject* object = MakeObject("mover", parent);
        object->transform()->SetPosition(at);
        return object->AddComponent<RecordingMover>();
    }
    // A frame advances 1/60 of a second, so 60 frames play one second of a tween at rate 1.
    void Step(int frames = 1) { engine.StepFrames(frames); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // For points on the way, where rounding shows. Arrivals are compared exactly instead, because
    // the tween has to land on the target itself.
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
    }
};

TEST_F(MoveableObjTest, MoveIsLinearFromWhereTheObjectIsAndCompletesOnceAtEndPos) {
    RecordingMover* mover = MakeMover(start);
    // startPos is where ResetPos goes, not where Move begins.
    mover->SetMovement({-5, -5, 0}, end, 2);
    // Set beforehand so that the check after Move proves it was cleared.
    mover->FinishMove = true;
    mover->Move();
    EXPECT_FALSE(mover->FinishMove);
    EXPECT_TRUE(mover->isMoving);
    EXPECT_TRUE(mover->tween.IsActive());

    Step(30);
    ExpectNear(mover->transform()->Position(), Lerp(start, end, 0.25f), "a quarter of the way");
    Step(30);
    ExpectNear(mover->transform()->Position(), Lerp(start, end, 0.5f), "half way");
    // 30 + 30 + 59 = 119 of the 120 frames that two seconds take.
    Step(59);
    EXPECT_EQ(mover->completions, 0);
    EXPECT_TRUE(mover->isMoving);
    EXPECT_NE(mover->transform()->Position(), end);

    Step(1);
    EXPECT_EQ(mover->completions, 1);
    EXPECT_EQ(mover->transform()->Position(), end);
    EXPECT_EQ(mover->positionAtCompletion, end);
    EXPECT_TRUE(mover->finishedAtCompletion);
    EXPECT_FALSE(mover->movingAtCompletion);
    // The handle still refers to the finished tween: being set and being active are separate
    // things.
    EXPECT_TRUE(mover->tween.IsSet());

    // A further second would expose a second completion or a drift away from the end.
    Step(60);
    EXPECT_EQ(mover->completions, 1);
    EXPECT_EQ(mover->transform()->Position(), end);
}

TEST_F(MoveableObjTest, MoveTakesDurationDividedByTimeScale) {
    struct Case {
        float duration;
        float timeScale;
        int framesToArrive;
    };
    // Frames are duration / timeScale * 60: two seconds at 0.4 last five seconds, which is 300
    // frames.
    const std::vector<Case> cases = {
        {1, 1, 60},
        {1, 0.5f, 120},
        {1, 2, 30},
        {2, 1, 120},
        {2, 0.4f, 300},
        // A zero duration lands inside the call and completes at the next update.
        {0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "duration " << c.duration << ", timeScale " << c.timeScale);
        // A new mover per case starts with no completions and no earlier tween.
        RecordingMover* mover = MakeMover(start);
        mover->SetMovement(end, c.duration);
        mover->timeScale = c.timeScale;
        mover->Move();
        EXPECT_FLOAT_EQ(mover->tween.TimeScale(), c.timeScale);
        Step(c.framesToArrive - 1);
        EXPECT_EQ(mover->completions, 0);
        // With a zero duration the object already stands at the end before the first step, so
        // being short of it can only be asked of the others.
        if (c.duration > 0) {
            EXPECT_NE(mover->transform()->Position(), end);
        }
        Step(1);
        EXPECT_EQ(mover->completions, 1);
        EXPECT_EQ(mover->transform()->Position(), end);
    }
}

TEST_F(MoveableObjTest, SetTweenTimeScaleChangesTheRateOfTheRunningMoveWithoutAJump) {
    RecordingMover* mover = MakeMover({0, 0, 0});
    mover->SetMovement({10, 0, 0}, 2);
    mover->Move();
    Step(60);
    EXPECT_NEAR(mover->transform()->Position().x, 5, 1e-4);

    // The freeze power-up: the rest of the way at 0.4 of the speed.
    mover->SetTweenTimeScale(0.4f);
    EXPECT_FLOAT_EQ(mover->timeScale, 0.4f);
    EXPECT_FLOAT_EQ(mover->tween.TimeScale(), 0.4f);
    EXPECT_NEAR(mover->transform()->Position().x, 5, 1e-4);
    // At 0.4 these 60 frames play 0.4 seconds of the tween. At 5 units a second that is 2 units,
    // from 5 to 7, and the elapsed time goes from 1 to 1.4.
    Step(60);
    EXPECT_NEAR(mover->transform()->Position().x, 7, 1e-4);
    EXPECT_NEAR(mover->Elapsed(), 1.4f, 1e-4);

    mover->SetTweenTimeScale(1);
    // 3 units are left, which take 0.6 seconds or 36 frames at the normal rate.
    Step(35);
    EXPECT_EQ(mover->completions, 0);
    Step(1);
    EXPECT_EQ(mover->completions, 1);
    EXPECT_EQ(mover->transform()->Position().x, 10);
}

TEST_F(MoveableObjTest, SetTweenTimeScaleBeforeAnyMoveSetsTheRateOfTheNextOne) {
    RecordingMover* mover = MakeMover(start);
    mover->SetTweenTimeScale(0.5f);
    // With no tween to pass the rate to, it is held in timeScale until Move makes one.
    EXPECT_FALSE(mover->tween.IsSet());
    mover->SetMovement(end, 1);
    mover->Move();
    Step(119);
    EXPECT_EQ(mover->completions, 0);
    Step(1);
    EXPECT_EQ(mover->completions, 1);
}

TEST_F(MoveableObjTest, SetTweenTimeScaleRefusesRatesNoTweenCanRunAt) {
    RecordingMover* mover = MakeMover({0, 0, 0});
    mover->SetMovement({10, 0, 0}, 1);
    mover->Move();
    mover->SetTweenTimeScale(0.5f);
    struct Case {
        float value;
        const char* error;
    };
    // Zero is not among the refused values: it is a legal rate that holds the tween still. NaN
    // needs a case of its own because it compares false with everything, so a plain test for less
    // than zero would let it through.
    const std::vector<Case> cases = {
        {-1, "A move time scale must be zero or more, not -1"},
        {std::numeric_limits<float>::quiet_NaN(),
         "A move time scale must be zero or more, not nan"},
        {std::numeric_limits<float>::infinity(), "A move time scale must be zero or more, not inf"},
    };
    for (const Case& c : cases) {
        // Captured anew for each case, so a message logged by an earlier one cannot satisfy this
        // check.
        engine::LogCapture log;
        mover->SetTweenTimeScale(c.value);
        EXPECT_TRUE(log.ContainsError(c.error)) << c.error;
        // A refused value changes neither the stored rate nor the tween's, and the move goes on at
        // 0.5.
        EXPECT_FLOAT_EQ(mover->timeScale, 0.5f);
        EXPECT_FLOAT_EQ(mover->tween.TimeScale(), 0.5f);
    }
    Step(120);
    EXPECT_EQ(mover->completions, 1);
}

TEST_F(MoveableObjTest, MoveLoopsGoesBackAndForthAndCompletesOnceAfterTheLastRun) {
    struct Case {
        int runs;
        bool endsAtEndPos;
    };
    // An odd number of runs ends at the far end, an even number back at the start.
    const std::vector<Case> cases = {{1, true}, {2, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.runs << " runs");
        RecordingMover* mover = MakeMover(start);
        mover->SetMovement(end, 1);
        mover->FinishMove = true;
        mover->MoveLoops(c.runs);
        EXPECT_FALSE(mover->FinishMove);
        // Unlike Move, MoveLoops leaves isMoving alone.
        EXPECT_FALSE(mover->isMoving);

        Step(30);
        ExpectNear(mover->transform()->Position(), Lerp(start, end, 0.5f), "first run");
        if (c.runs >= 2) {
            Step(30);
            ExpectNear(mover->transform()->Position(), end, "far end of the first run");
            // A quarter into the second run the object is three quarters of the way from start to
            // end. Elapsed adds up over the runs: 75 frames give 1.25, not 0.25.
            Step(15);
            ExpectNear(mover->transform()->Position(), Lerp(start, end, 0.75f), "coming back");
            EXPECT_NEAR(mover->Elapsed(), 1.25f, 1e-4);
            // 75 frames are already played, so this stops one short of the end: with 2 runs it
            // steps 44, to frame 119 of 120.
            Step(c.runs * 60 - 76);
        } else {
            // A single run has no way back to look at: 30 + 29 leaves the last of its 60 frames.
            Step(29);
        }
        EXPECT_EQ(mover->completions, 0);
        Step(1);
        EXPECT_EQ(mover->completions, 1);
        EXPECT_EQ(mover->transform()->Position(), c.endsAtEndPos ? end : start);
        EXPECT_TRUE(mover->FinishMove);
        Step(120);
        EXPECT_EQ(mover->completions, 1);
    }
}

TEST_F(MoveableObjTest, MoveLoopsRunsAtTheNormalRateWhateverTheObjectsTimeScale) {
    RecordingMover* mover = MakeMover(start);
    mover->SetMovement(end, 1);
    mover->timeScale = 0.5f;
    mover->MoveLoops(3);
    EXPECT_FLOAT_EQ(mover->tween.TimeScale(), 1);
    // Three runs of one second take 180 frames. If the object's 0.5 were applied they would take
    // 360.
    Step(179);
    EXPECT_EQ(mover->completions, 0);
    Step(1);
    EXPECT_EQ(mover->completions, 1);
    EXPECT_EQ(mover->transform()->Position(), end);
}

TEST_F(MoveableObjTest, PauseMoveFreezesEveryPositionTweenAndContinueMoveResumesThem) {
    RecordingMover* mover = MakeMover({0, 0, 0});
    engine::Transform* t = mover->transform();
    mover->SetMovement({10, 0, 0}, 1);
    mover->Move();
    // Another tween of the same position (made after, so it decides) and one of the scale.
    engine::Tween other = Tweens::Move(t, {20, 0, 0}, 2);
    engine::Tween scale = Tweens::Scale(t, 3, 1);
    Step(30);
    // Read back rather than computed, since two tweens write this position and the check is only
    // that it stays put.
    const Vector3 paused = t->Position();
    const float elapsed = mover->Elapsed();

    mover->PauseMove();
    Step(120);
    EXPECT_EQ(t->Position(), paused);
    EXPECT_EQ(mover->Elapsed(), elapsed);
    EXPECT_EQ(mover->completions, 0);
    EXPECT_TRUE(mover->isMoving);
    // PauseMove also holds position tweens that the mover did not start itself.
    EXPECT_FALSE(other.IsPlaying());
    // Pausing the move is not pausing the object: its scale goes on.
    EXPECT_EQ(t->LocalScale(), Vector3(3, 3, 3));
    // The scale tween had 30 frames to go and used them up during the pause.
    EXPECT_FALSE(scale.IsActive());

    mover->ContinueMove();
    EXPECT_TRUE(mover->tween.IsPlaying());
    EXPECT_TRUE(other.IsPlaying());
    // 30 of the mover's 60 frames were played before the pause, and the paused ones do not count,
    // so 30 remain.
    Step(29);
    EXPECT_EQ(mover->completions, 0);
    Step(1);
    EXPECT_EQ(mover->completions, 1);
    // The other tween takes 120 frames and has now played 60 of them. It outlives the mover's own
    // tween and so sets the final place.
    Step(60);
    EXPECT_EQ(t->Position().x, 20);
}

TEST_F(MoveableObjTest, StopMoveLeavesTheObjectWhereItIsWithoutCompleting) {
    RecordingMover* mover = MakeMover({0, 0, 0});
    engine::Transform* t = mover->transform();
    mover->SetMovement({10, 0, 0}, 1);
    mover->Move();
    engine::Tween other = Tweens::Move(t, {-10, 0, 0}, 4);
    Step(30);
    const Vector3 stopped = t->Position();
    // Kept for comparison: stopping ends the tween but leaves the mover holding the same handle.
    const engine::Tween handle = mover->tween;

    mover->StopMove();
    EXPECT_FALSE(mover->tween.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(mover->tween, handle);
    Step(120);
    EXPECT_EQ(t->Position(), stopped);
    EXPECT_EQ(mover->completions, 0);
    // The flags stay as Move left them, because it is the completion that changes them and a stop
    // does not complete. So isMoving alone does not tell whether a tween is running.
    EXPECT_FALSE(mover->FinishMove);
    EXPECT_TRUE(mover->isMoving);

    // A stopped move cannot be continued, and a second stop is harmless.
    mover->ContinueMove();
    mover->StopMove();
    Step(60);
    EXPECT_EQ(t->Position(), stopped);
    EXPECT_EQ(mover->completions, 0);
}

TEST_F(MoveableObjTest, PauseContinueAndStopDoNothingOnAnObjectThatNeverMoved) {
    RecordingMover* mover = MakeMover({0, 0, 0});
    engine::Transform* t = mover->transform();
    // Someone else moves the object: the mover has no move of its own to act on.
    int otherCompletions = 0;
    // In the tests above, pausing and stopping reached foreign tweens of the position too. That
    // depends on the mover having started a move, which this one has not.
    Tweens::Move(t, {6, 0, 0}, 1).OnComplete([&] { ++otherCompletions; });
    Step(30);
    mover->PauseMove();
    Step(15);
    // 45 of 60 frames at 6 units a second give 4.5, so the pause in between held nothing back.
    EXPECT_NEAR(t->Position().x, 4.5f, 1e-4);
    mover->StopMove();
    mover->ContinueMove();
    Step(15);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(t->Position().x, 6);
    EXPECT_FALSE(mover->tween.IsSet());
    EXPECT_EQ(mover->Elapsed(), 0);
    EXPECT_EQ(mover->completions, 0);
}

TEST_F(MoveableObjTest, ResetPosAndSetMovementWorkInWorldPointsAndMoveNothing) {
    engine::GameObject* parent = MakeObject("container");
    // A parent away from the origin makes world and local coordinates differ, so mixing them up
    // would show.
    parent->transform()->SetPosition({1, 2, 0});
    RecordingMover* mover = MakeMover({3, 4, 0}, parent->transform());
    engine::Transform* t = mover->transform();

    // Without a start point, the object's present world position becomes startPos.
    mover->SetMovement({0, -1, 0}, 5);
    EXPECT_EQ(mover->startPos, Vector3(3, 4, 0));
    EXPECT_EQ(mover->endPos, Vector3(0, -1, 0));
    EXPECT_EQ(mover->Duration, 5);

    mover->SetMovement({-2, 7, 1}, {2, -7, 1}, 3);
    EXPECT_EQ(mover->startPos, Vector3(-2, 7, 1));
    EXPECT_EQ(mover->endPos, Vector3(2, -7, 1));
    EXPECT_EQ(mover->Duration, 3);
    // Half a second passes to show that storing a movement starts nothing.
    Step(30);
    EXPECT_EQ(t->Position(), Vector3(3, 4, 0));
    EXPECT_FALSE(mover->tween.IsSet());
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_FALSE(mover->isMoving);

    mover->ResetPos();
    EXPECT_EQ(t->Position(), Vector3(-2, 7, 1));
    // The world point (-2, 7, 1) less the parent's (1, 2, 0).
    EXPECT_EQ(t->LocalPosition(), Vector3(-3, 5, 1));
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(MoveableObjTest, ElapsedCountsTheTweensOwnTimeAcrossRuns) {
    RecordingMover* mover = MakeMover(start);
    EXPECT_EQ(mover->Elapsed(), 0);
    mover->SetMovement(end, 2);
    mover->timeScale = 0.5f;
    mover->Move();
    Step(60);
    // 60 frames at rate 0.5 are half a second of the tween's own time, not a whole one.
    EXPECT_NEAR(mover->Elapsed(), 0.5f, 1e-4);

    mover->MoveLoops(4);
    Step(150);
    // The new tween counts from zero at the normal rate. 150 frames are 2.5 seconds, which lies in
    // the second of the two-second runs, so the finished run is included.
    EXPECT_NEAR(mover->Elapsed(), 2.5f, 1e-4);
}

TEST_F(MoveableObjTest, ACopyOfAMovingObjectHasNoMoveOfItsOwn) {
    RecordingMover* original = MakeMover(start);
    original->SetMovement(end, 1);
    original->timeScale = 0.5f;
    original->Move();
    Step(30);

    engine::GameObject* copyObject = engine::GameObject::Instantiate(*original->gameObject());
    auto* copy = copyObject->GetComponent<RecordingMover>();
    ASSERT_NE(copy, nullptr);
    // The settings travel with the copy and the tween handle does not.
    EXPECT_FALSE(copy->tween.IsSet());
    EXPECT_EQ(copy->endPos, end);
    EXPECT_EQ(copy->Duration, 1);
    EXPECT_EQ(copy->timeScale, 0.5f);

    // Had the copy kept the handle, these would stop or stall the original's move.
    copy->SetTweenTimeScale(0);
    copy->StopMove();
    copy->PauseMove();
    // At 0.5 the original needs 120 frames: 30 before the copying and these 90. Any hold on its
    // tween through the copy would make it miss the end.
    Step(90);
    EXPECT_EQ(original->completions, 1);
    EXPECT_EQ(original->transform()->Position(), end);
    EXPECT_EQ(copy->completions, 0);
}

TEST_F(MoveableObjTest, AMoverRemovedMidMoveTakesItsCompletionWithIt) {
    RecordingMover* mover = MakeMover({0, 0, 0});
    engine::Transform* t = mover->transform();
    mover->SetMovement({10, 0, 0}, 1);
    mover->Move();
    // The transform and the handle are fetched while the mover exists, because the mover pointer
    // must not be used once it has been destroyed.
    const engine::Tween handle = mover->tween;
    Step(30);
    engine::GameObject::Destroy(mover);
    Step(1);
    // The object lives on; the completion would have called into the removed mover.
    EXPECT_FALSE(handle.IsActive());
    const Vector3 left = t->Position();
    // Long enough for the remaining half second of the move, had the tween survived.
    Step(60);
    EXPECT_EQ(t->Position(), left);
}

}  // namespace
