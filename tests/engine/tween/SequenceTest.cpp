// Sequences: steps played in order, each tween taking its start when its turn comes, with the
// sequence's own completion, time scale, time kind and kill.

#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// A caption's entry: jump off screen, slide in, rest, slide out.
Sequence Caption(Transform* label, int* completions) {
    // The steps last 0 + 0.5 + 2 + 0.5 = 3 seconds. The completion keeps the pointer, so the
    // counter must outlive the sequence.
    return Tweens::NewSequence()
        .Append(Tweens::MoveX(label, -1000, 0))
        .Append(Tweens::MoveX(label, 0, 0.5f).SetEase(Ease::OutCubic))
        .AppendInterval(2)
        .Append(Tweens::MoveX(label, 1000, 0.5f).SetEase(Ease::InCubic))
        .OnComplete([completions] { ++*completions; });
}

}  // namespace

TEST_F(TweenTest, SequencePlaysItsStepsInOrderAndCompletesAfterAllOfThem) {
    Transform* label = Make("label", {500, 0, 0});
    int completions = 0;
    Sequence caption = Caption(label, &completions);
    EXPECT_FLOAT_EQ(caption.Duration(), 3);
    // The jump is a step like any other: nothing moves before the sequence starts.
    EXPECT_EQ(label->Position().x, 500);
    Step();
    // One frame both finishes the zero-length jump and moves the slide: at 1/30 of its run
    // OutCubic leaves (29/30)^3 of the way, so x is about -903.
    EXPECT_GT(label->Position().x, -1000);
    EXPECT_LT(label->Position().x, 0);
    Step(29);
    EXPECT_EQ(label->Position().x, 0);
    Step(119);
    EXPECT_EQ(label->Position().x, 0);
    Step();
    // Frame 150 is the 2.5 s boundary between the rest and the slide out. Rounding may already
    // have let a sliver of the slide run, hence the tolerance.
    EXPECT_NEAR(label->Position().x, 0, 1e-3);
    EXPECT_NEAR(caption.Elapsed(), 2.5f, 1e-4);
    Step(29);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(label->Position().x, 1000);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(caption.IsActive());
}

TEST_F(TweenTest, EachSequenceStepTakesItsStartWhenItBegins) {
    Transform* t = Make("t");
    int completions = 0;
    Tweens::NewSequence()
        .Append(Tweens::MoveX(t, 5, 0.5f))
        .AppendInterval(0.5f)
        .Append(Tweens::MoveX(t, 1, 0.5f).SetRelative())
        .OnComplete([&] { ++completions; });
    // 45 frames are 0.75 s, halfway through the interval, so the first move is over and the
    // relative one has not yet read its start.
    Step(45);
    EXPECT_EQ(t->Position().x, 5);
    t->SetPosition({10, 0, 0});
    Step(45);
    // The relative step starts from the 10 set during the interval and ends at 10 + 1. A start
    // taken when the sequence was built would have ended at 1.
    EXPECT_EQ(t->Position().x, 11);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AppendedTweensRunOnlyWhenTheSequenceReachesThem) {
    Transform* t = Make("t");
    Tween step = Tweens::MoveX(t, 2, 0.5f).SetTimeScale(10);
    int stepDone = 0;
    step.OnComplete([&] { ++stepDone; });
    Sequence sequence = Tweens::NewSequence().Append(step).SetDelay(1);
    // The appended tween is not counted on its own; only the sequence is.
    EXPECT_EQ(Manager().ActiveCount(), 1);
    Step(59);
    // Left to itself at ten times the speed, the tween would have finished within three frames.
    // Inside the sequence it waits out the one-second delay.
    EXPECT_EQ(t->Position().x, 0);
    EXPECT_TRUE(step.IsActive());
    // The sequence's rate drives it, not the tween's own.
    Step(16);
    // Frame 75 is 0.25 s past the delay, half of the step's 0.5 s, so x is half of 2. A rate of 10
    // would have ended it already.
    EXPECT_NEAR(t->Position().x, 1, 1e-4);
    Step(15);
    EXPECT_EQ(stepDone, 1);
    EXPECT_FALSE(step.IsActive());
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, CallbackStepsAndTheSequenceTimeScale) {
    Transform* t = Make("t");
    std::vector<int64_t> calls;
    int completions = 0;
    Sequence sequence = Tweens::NewSequence()
                            .AppendInterval(1)
                            .AppendCallback([&] { calls.push_back(Time::FrameCount()); })
                            .Append(Tweens::MoveX(t, 1, 1))
                            .OnComplete([&] { ++completions; })
                            .SetTimeScale(2);
    // At double rate each one-second step takes 30 frames, so the callback falls on frame 30 and
    // the completion on frame 60.
    EXPECT_EQ(sequence.TimeScale(), 2);
    Step(29);
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, std::vector<int64_t>{30});
    Step(29);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->Position().x, 1);
}

TEST_F(TweenTest, ARealTimeSequenceGoesOnWhileTheGameIsPaused) {
    Transform* t = Make("t");
    Time::SetTimeScale(0);
    Sequence sequence =
        Tweens::NewSequence().AppendInterval(0.5f).Append(Tweens::MoveX(t, 1, 0.5f));
    // Game time stands still at scale 0, so only real time can carry the sequence through its 0.5
    // + 0.5 s in 60 frames.
    sequence.SetRealTime();
    Step(60);
    EXPECT_EQ(t->Position().x, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, KillingASequenceStopsItsTweensWithoutAnyCompletion) {
    Transform* t = Make("t");
    int completions = 0;
    Tween first = Tweens::MoveX(t, 4, 1).OnComplete([&] { ++completions; });
    Sequence sequence =
        Tweens::NewSequence().Append(first).Append(Tweens::MoveX(t, 0, 1)).OnComplete([&] {
            ++completions;
        });
    Step(30);
    sequence.Kill();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));
    // Long enough for both one-second steps to have played, so a surviving tween would move x off
    // the 2 it had reached halfway to 4.
    Step(120);
    EXPECT_NEAR(t->Position().x, 2, 1e-4);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, ASequenceKeepsItsTimingWhenOneOfItsTargetsGoes) {
    Transform* gone = Make("gone");
    Transform* killed = Make("killed");
    Transform* stays = Make("stays");
    int completions = 0;
    int killedDone = 0;
    LogCapture log;
    Tweens::NewSequence()
        .Append(Tweens::MoveX(gone, 1, 0.5f))
        .Append(Tweens::MoveX(killed, 1, 0.5f).OnComplete([&] { ++killedDone; }))
        .Append(Tweens::MoveX(stays, 1, 0.5f))
        .OnComplete([&] { ++completions; });
    Step(10);
    GameObject::Destroy(gone->gameObject());
    // Killed at frame 10, before its turn at frame 30: a waiting step can be found by its target,
    // and counts as one.
    EXPECT_EQ(Tweens::Kill(killed), 1);
    // The killed step still takes its half second: the last one begins at frame 60, as planned.
    Step(49);
    EXPECT_EQ(killed->Position().x, 0);
    EXPECT_EQ(stays->Position().x, 0);
    Step(16);
    // Frame 75 is 0.25 s into the last step, which shows that it began at 60 and that neither lost
    // step shortened the sequence.
    EXPECT_NEAR(stays->Position().x, 0.5f, 1e-4);
    Step(14);
    EXPECT_EQ(completions, 0);
    Step(1);
    EXPECT_EQ(stays->Position().x, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(killedDone, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenTest, ASequenceMayBeKilledFromItsOwnCallbackOrAStepsCompletion) {
    Transform* t = Make("t");
    int completions = 0;
    // Declared before it is assigned because the callback captures it by reference. The handle is
    // filled in by the time frames are stepped and the callback runs.
    Sequence byCallback;
    byCallback = Tweens::NewSequence()
                     .Append(Tweens::MoveX(t, 1, 0.25f))
                     .AppendCallback([&] { byCallback.Kill(); })
                     .Append(Tweens::MoveX(t, 5, 0.25f))
                     .OnComplete([&] { ++completions; });
    Sequence byStep;
    byStep = Tweens::NewSequence()
                 .Append(Tweens::Scale(t, 2, 0.25f).OnComplete([&] { byStep.Kill(); }))
                 .Append(Tweens::Scale(t, 5, 0.25f))
                 .OnComplete([&] { ++completions; });
    Step(60);
    // The kill takes effect at once: the step after it never begins, so x stays at 1 and the scale
    // at 2 instead of moving on to 5.
    EXPECT_EQ(t->Position().x, 1);
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, SequencesRefuseWhatTheyCannotPlay) {
    Transform* t = Make("t");
    Tween running = Tweens::MoveX(t, 1, 1);
    Sequence other = Tweens::NewSequence();
    Tween shared = Tweens::MoveX(t, 2, 1);
    // Appended before the step below, so this tween belongs to a sequence and does not begin on
    // its own, while the running one does. That step also starts the sequence, which is why it
    // later refuses an interval.
    other.Append(shared);
    Step();
    LogCapture log;
    // Created after the step, so it has not begun and each refusal comes from the tween offered to
    // it.
    Sequence started = Tweens::NewSequence();
    started.Append(running);
    EXPECT_TRUE(
        log.ContainsError("A tween that has begun on its own cannot be appended to a sequence"));
    started.Append(shared);
    EXPECT_TRUE(log.ContainsError("A tween can be in one sequence only"));
    Tween finished;
    started.Append(finished);
    EXPECT_TRUE(
        log.ContainsError("Only a tween that is still active can be appended to a sequence"));
    other.AppendInterval(1);
    EXPECT_TRUE(log.ContainsError("Cannot append an interval to a sequence that has started"));
    started.Append(Tweens::MoveX(t, 1, 1).SetLoops(-1));
    EXPECT_TRUE(log.ContainsError("A tween in a sequence cannot loop without end; it runs once"));
    // Refused tweens add no time. The endlessly looping one is still taken, as a single one-second
    // run, and accounts for the whole duration.
    EXPECT_FLOAT_EQ(started.Duration(), 1);
}
