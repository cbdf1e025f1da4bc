// When tweens begin, how they advance and where they end: start values, delays, relative mode,
// zero durations, loops, eases, time scales and whole-number tweens.

#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using tweentest::Meter;
using tweentest::TweenTest;

// Half a second is 30 frames. The way there is compared with a tolerance but the end with exact
// equality, because the last frame must write the given end itself and not a value that
// interpolation brings close to it.
TEST_F(TweenTest, MoveWritesTheExactEndOnItsLastFrameThenCompletes) {
    Transform* block = Make("block", {0.3f, 10, 0});
    const Vector3 end(1.28f, -3.3f, 0);
    int completions = 0;
    Vector3 seenByCompletion;
    Tweens::Move(block, end, 0.5f).OnComplete([&] {
        ++completions;
        seenByCompletion = block->Position();
    });
    // Half-way on both axes: (0.3 + 1.28) / 2 = 0.79 and (10 - 3.3) / 2 = 3.35.
    Step(15);
    EXPECT_NEAR(block->Position().x, 0.79f, 1e-4);
    EXPECT_NEAR(block->Position().y, 3.35f, 1e-4);
    // Frame 29 of 30: neither the end nor the completion may come a frame early.
    Step(14);
    EXPECT_EQ(completions, 0);
    EXPECT_NE(block->Position(), end);
    Step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(block->Position(), end);
    // The completion already sees the end (the camera framing reads it there).
    EXPECT_EQ(seenByCompletion, end);
    Step(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenBeginsNotWhenItIsMade) {
    // Moved after the tween was made, before its first update.
    Transform* a = Make("a");
    // The start is read at the first update, so the way is 4 to 10 and half of it is 7. A start
    // taken at creation would give 5.
    Tweens::MoveX(a, 10, 1);
    a->SetPosition({4, 0, 0});
    Step(30);
    EXPECT_NEAR(a->Position().x, 7, 1e-4);

    // Moved during its delay: it starts from there once the delay is over.
    Transform* b = Make("b");
    // The delay takes 30 frames and does not count as elapsed time. The second block of 15 frames
    // uses it up, so the block still stands at 6; 30 frames later it is half-way from 6 to 10, at
    // 8.
    Tween delayed = Tweens::MoveX(b, 10, 1).SetDelay(0.5f);
    Step(15);
    EXPECT_EQ(b->Position().x, 0);
    EXPECT_EQ(delayed.Elapsed(), 0);
    b->SetPosition({6, 0, 0});
    Step(15);
    EXPECT_NEAR(b->Position().x, 6, 1e-4);
    Step(30);
    EXPECT_NEAR(b->Position().x, 8, 1e-4);
    EXPECT_NEAR(delayed.Elapsed(), 0.5f, 1e-5);

    // Relative mode adds to the value found at that moment too.
    Transform* c = Make("c", {0, 1, 0});
    // The end is worked out with the start: 5 + 2 = 7, not 1 + 2 = 3.
    Tweens::MoveY(c, 2, 0.5f).SetRelative();
    c->SetPosition({0, 5, 0});
    Step(30);
    EXPECT_EQ(c->Position().y, 7);
}

TEST_F(TweenTest, ZeroDurationAppliesInsideTheCallAndCompletesAtTheNextUpdate) {
    Transform* toast = Make("toast", {0, -100, 0});
    int completions = 0;
    // The write happens before OnComplete can be chained on, so a completion run inside the call
    // would miss its callback. Leaving it to the next update gives the callback time to be
    // attached.
    Tween jump = Tweens::LocalMoveY(toast, 400, 0).OnComplete([&] { ++completions; });
    EXPECT_EQ(toast->LocalPosition().y, 400);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(jump.IsActive());
    // A tween made right after starts from where the jump put it.
    Tween slide = Tweens::LocalMoveY(toast, -100, 0.2f).SetEase(Ease::OutBack);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_LT(toast->LocalPosition().y, 400);
    // 0.2 s is 12 frames, one above and 11 here. OutBack overshoots on its way, yet the last frame
    // still writes exactly -100.
    Step(11);
    EXPECT_EQ(toast->LocalPosition().y, -100);
    EXPECT_FALSE(slide.IsActive());
}

TEST_F(TweenTest, OptionsGivenToAZeroDurationTweenStillCount) {
    Transform* t = Make("t", {1, 0, 0});
    // Creation has already written 2. SetRelative has to apply the tween again from the original
    // start, 1 + 2 = 3; adding to the value just written would give 4.
    Tweens::MoveX(t, 2, 0).SetRelative();
    EXPECT_EQ(t->Position().x, 3);

    // A delay undoes the write made at creation and applies the tween when it is over.
    Tween later = Tweens::MoveX(t, 9, 0).SetDelay(0.5f);
    EXPECT_EQ(t->Position().x, 3);
    Step(29);
    EXPECT_EQ(t->Position().x, 3);
    Step(1);
    EXPECT_EQ(t->Position().x, 9);
    EXPECT_FALSE(later.IsActive());

    // An even number of yoyo runs comes back home.
    Tweens::MoveX(t, 5, 0).SetLoops(2, LoopType::Yoyo);
    EXPECT_EQ(t->Position().x, 9);
}

TEST_F(TweenTest, FiveYoyoRunsEndOnTheFarPointWithOneCompletion) {
    Transform* box = Make("box", {-4, 2, 0});
    int completions = 0;
    // Duration counts all the runs, 5 x 0.5 s = 2.5 s. An odd number of yoyo runs ends on the far
    // point, an even number back at the start.
    Tween tween = Tweens::Move(box, {4, 2, 0}, 0.5f).SetLoops(5, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    EXPECT_FLOAT_EQ(tween.Duration(), 2.5f);
    // One run per pass. The points between runs are checked with a tolerance; only the final end
    // is promised exactly.
    for (float x : {4.0f, -4.0f, 4.0f, -4.0f}) {
        Step(30);
        EXPECT_NEAR(box->Position().x, x, 1e-4);
        EXPECT_EQ(completions, 0);
    }
    Step(15);
    // After 135 frames Elapsed() covers all runs, 2.25 s, while Elapsed(false) covers the current
    // run alone: 2.25 - 4 x 0.5 = 0.25 s.
    EXPECT_NEAR(tween.Elapsed(), 2.25f, 1e-4);
    EXPECT_NEAR(tween.Elapsed(false), 0.25f, 1e-4);
    Step(15);
    EXPECT_EQ(box->Position(), Vector3(4, 2, 0));
    EXPECT_EQ(completions, 1);
    Step(60);
    EXPECT_EQ(box->Position(), Vector3(4, 2, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsCountTotalRunsAndEndWhereTheLastRunEnds) {
    struct Case {
        int runs;
        LoopType type;
        float finalX;
    };
    const Case cases[] = {{1, LoopType::Restart, 8}, {2, LoopType::Restart, 8},
                          {0, LoopType::Restart, 8}, {2, LoopType::Yoyo, 0},
                          {4, LoopType::Yoyo, 0},    {3, LoopType::Yoyo, 8}};
    for (const Case& c : cases) {
        Transform* t = Make("t");
        int completions = 0;
        Tweens::MoveX(t, 8, 0.25f).SetLoops(c.runs, c.type).OnComplete([&] { ++completions; });
        // A count of 0 plays one run. Only a negative count loops without end, which is why the
        // table has none.
        const int runs = c.runs < 1 ? 1 : c.runs;
        // A run of 0.25 s is 15 frames. Stopping one frame short and then taking it pins the
        // completion to the exact last frame of the last run.
        Step(15 * runs - 1);
        EXPECT_EQ(completions, 0) << c.runs;
        Step(1);
        EXPECT_EQ(t->Position().x, c.finalX) << c.runs;
        EXPECT_EQ(completions, 1) << c.runs;
    }
    // A restart jumps back to the start; a yoyo turns round.
    Transform* restart = Make("restart");
    Transform* yoyo = Make("yoyo");
    Tweens::MoveX(restart, 8, 0.25f).SetLoops(2);
    Tweens::MoveX(yoyo, 8, 0.25f).SetLoops(2, LoopType::Yoyo);
    // 18 frames are 0.3 s, which is 0.05 s or a fifth into the second run. The restart is at 0.2 x
    // 8 = 1.6, the yoyo at 0.8 x 8 = 6.4.
    Step(18);
    EXPECT_NEAR(restart->Position().x, 1.6f, 1e-4);
    EXPECT_NEAR(yoyo->Position().x, 6.4f, 1e-4);
}

TEST_F(TweenTest, EasesShapeTheWayAndYoyoPlaysTheWayOutBackwards) {
    Transform* out = Make("out");
    Transform* back = Make("back");
    Tweens::MoveX(out, 1, 0.5f).SetEase(Ease::InCubic);
    Tweens::MoveX(back, 1, 0.5f).SetEase(Ease::InCubic).SetLoops(2, LoopType::Yoyo);
    Step(15);
    // InCubic at half time is 0.5 cubed, 0.125.
    EXPECT_NEAR(out->Position().x, 0.125f, 1e-5);
    // 45 frames in all are 0.75 s, the middle of the way back. The yoyo mirrors the time and then
    // eases it, which gives 0.125 again; easing the return as a way of its own would give 1 -
    // 0.125 = 0.875.
    Step(30);
    // Half-way back equals half-way out.
    EXPECT_NEAR(back->Position().x, 0.125f, 1e-5);
}

TEST_F(TweenTest, RotationIsANumberSoRelativeMinus360TurnsAFullCircle) {
    Transform* spinner = Make("spinner");
    spinner->SetRotation(30);
    // The angle is not wrapped: the way runs from 30 to 30 - 360 = -330 and passes -150 at half
    // time. Wrapped to the shortest turn, a full circle would be no movement at all.
    Tweens::Rotate(spinner, -360, 1).SetRelative();
    Step(30);
    EXPECT_NEAR(spinner->Rotation(), -150, 1e-3);
    Step(30);
    EXPECT_EQ(spinner->Rotation(), -330);

    // Absolute angles go the long way when told to: 0 to 270 passes 135, not -45.
    Transform* dial = Make("dial");
    Tweens::Rotate(dial, 270, 1);
    Step(30);
    EXPECT_NEAR(dial->Rotation(), 135, 1e-3);
}

TEST_F(TweenTest, GlobalTimeScaleZeroStopsGameTimeTweensWhileRealTimeOnesGoOn) {
    Transform* caption = Make("caption");
    Transform* spinner = Make("spinner");
    Time::SetTimeScale(0);
    int captionDone = 0;
    Tweens::MoveX(caption, 5, 0.25f).OnComplete([&] { ++captionDone; });
    Tween spin = Tweens::Rotate(spinner, -360, 1)
                     .SetRelative()
                     .SetLoops(-1, LoopType::Restart)
                     .SetRealTime();
    // 90 frames are 1.5 s of real time. The spinner is half-way through its second run, at -180,
    // and its elapsed time adds up over both runs. The caption gets no time at all from a global
    // scale of 0.
    Step(90);
    EXPECT_EQ(caption->Position().x, 0);
    EXPECT_EQ(captionDone, 0);
    EXPECT_NEAR(spinner->Rotation(), -180, 1e-3);
    EXPECT_NEAR(spin.Elapsed(), 1.5f, 1e-4);
    EXPECT_TRUE(std::isinf(spin.Duration()));
    Time::SetTimeScale(1);
    // The caption needs its whole 0.25 s from here, as no time was saved up while the scale was 0.
    Step(15);
    EXPECT_EQ(caption->Position().x, 5);
    EXPECT_EQ(captionDone, 1);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweenTest, EffectiveRateIsGlobalTimesOwnForGameTimeAndOwnForRealTime) {
    struct Case {
        float global;
        float own;
        bool realTime;
        int frames;
    };
    // Frames needed for a 1 s tween are 60 divided by its rate. Game time at 0.5 x 2 runs at 1 and
    // takes 60; at 0.5 x 1 it takes 120. In real time the global factor drops out, so an own scale
    // of 3 takes 20 frames even with a global scale of 0.
    const Case cases[] = {{1, 1, false, 60},   {0.5f, 2, false, 60}, {0.5f, 1, false, 120},
                          {0.5f, 1, true, 60}, {0.5f, 2, true, 30},  {0, 3, true, 20}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.global);
        Transform* t = Make("t");
        int completions = 0;
        Tweens::MoveX(t, 1, 1).SetTimeScale(c.own).SetRealTime(c.realTime).OnComplete([&] {
            ++completions;
        });
        Step(c.frames - 1);
        EXPECT_EQ(completions, 0) << c.global << " x " << c.own;
        Step(1);
        EXPECT_EQ(completions, 1) << c.global << " x " << c.own;
    }
}

TEST_F(TweenTest, OwnTimeScaleChangedMidRunGoesOnWithoutAJumpAndStretchesTheRest) {
    Transform* block = Make("block");
    int completions = 0;
    Tween move = Tweens::MoveY(block, -10, 1).OnComplete([&] { ++completions; });
    Step(30);
    const float before = block->Position().y;
    EXPECT_NEAR(before, -5, 1e-4);
    // The new scale applies only to time still to come. Recomputing the elapsed time with it would
    // make the block jump back from the -5 it has reached.
    move.SetTimeScale(0.5f);
    EXPECT_EQ(move.TimeScale(), 0.5f);
    Step();
    // Half a normal frame's way on from where it was.
    EXPECT_NEAR(block->Position().y - before, -10.0f / 120, 1e-4);
    EXPECT_NEAR(move.Elapsed(), 0.5f + 1.0f / 120, 1e-5);
    // The other half second of the tween's time takes a whole second now.
    Step(58);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(block->Position().y, -10);
}

TEST_F(TweenTest, PausedTweenHoldsAndResumesWhereItWas) {
    Transform* t = Make("t");
    int completions = 0;
    Tween tween = Tweens::MoveX(t, 1, 1).OnComplete([&] { ++completions; });
    Step(15);
    // Paused is not ended: the handle stays active, only IsPlaying turns false. The 30 frames that
    // follow add nothing to the elapsed time, so 45 more are needed after Play to fill the second.
    tween.Pause();
    const float held = t->Position().x;
    Step(30);
    EXPECT_EQ(t->Position().x, held);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-5);
    tween.Play();
    Step(44);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, IntTweenWritesWholeNumbersRoundedToNearestAndExactAtTheTop) {
    Meter* coins = AddMeter(Make("bar"));
    coins->count = 100;
    std::vector<int> seen;
    // The setter is called once per frame, 30 times in all, also when the rounded number has not
    // changed. That is why the check on the values seen allows equal neighbours.
    Tweens::To(
        coins, [coins] { return coins->count; },
        [coins, &seen](int value) {
            coins->count = value;
            seen.push_back(value);
        },
        125, 0.5f);
    Step();
    EXPECT_EQ(coins->count, 101);  // 100.83
    Step(14);
    EXPECT_EQ(coins->count, 113);  // 112.5 and a hair: halves go up
    Step(15);
    EXPECT_EQ(coins->count, 125);
    ASSERT_EQ(seen.size(), 30u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);

    // Balances past float precision stay exact.
    Meter* gems = AddMeter(Make("gems"));
    // At this size neighbouring floats are 128 apart, so interpolating in float could not tell
    // start from end. Half-way is 1999999994.5, which rounds up to 1999999995.
    gems->count = 1999999990;
    Tweens::To(
        gems, [gems] { return gems->count; }, [gems](int v) { gems->count = v; }, 1999999999, 0.5f);
    Step(15);
    EXPECT_EQ(gems->count, 1999999995);
    Step(15);
    EXPECT_EQ(gems->count, 1999999999);
}

TEST_F(TweenTest, GetterSetterTweensMoveFloatsAndColours) {
    Meter* gauge = AddMeter(Make("gauge"));
    gauge->tint = Color(1, 1, 1, 1);
    // Two tweens on one component, each with its own getter and setter, run side by side without
    // replacing each other. Every colour channel moves by itself: green is at 0.75 half-way while
    // red stays at 1.
    Tweens::To(
        gauge, [gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 1, 0.5f);
    Tweens::To(
        gauge, [gauge] { return gauge->tint; }, [gauge](Color c) { gauge->tint = c; },
        Color(1, 0.5f, 0.5f, 0), 0.5f);
    Step(15);
    EXPECT_NEAR(gauge->level, 0.5f, 1e-5);
    EXPECT_NEAR(gauge->tint.g, 0.75f, 1e-5);
    EXPECT_NEAR(gauge->tint.a, 0.5f, 1e-5);
    Step(15);
    EXPECT_EQ(gauge->level, 1);
    EXPECT_EQ(gauge->tint, Color(1, 0.5f, 0.5f, 0));
}

TEST_F(TweenTest, WorldAndLocalMovesUnderAMovedParent) {
    Transform* parent = Make("parent", {10, 0, 0});
    Transform* world = Make("world", {1, 0, 0}, parent);
    Transform* local = Make("local", {1, 0, 0}, parent);
    // The parent's scale runs first, so the world move writes its point after it each frame.
    Tweens::Scale(parent, 2, 0.5f);
    // Creation order matters here. If the move ran before the scale, the parent's growth would
    // shift the child again after its world point had been written.
    Tweens::Move(world, {0, 0, 0}, 0.5f);
    Tweens::LocalMoveY(local, 2, 0.5f);
    Step(30);
    EXPECT_EQ(world->Position(), Vector3(0, 0, 0));
    // Local values do not see the parent's move or scale: x keeps its 1 and only y is tweened.
    EXPECT_EQ(local->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(parent->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, SeveralTweensOnOneTargetRunInCreationOrderAndTheLastToRunDecides) {
    Transform* piece = Make("piece");
    // Both write x in every frame they share. On frame 30 this one writes about 2.5, then the
    // second writes its end, -5, over it. The later tween does not cancel the earlier one.
    Tweens::MoveX(piece, 5, 1);
    Tweens::MoveX(piece, -5, 0.5f);
    Step(30);
    EXPECT_EQ(piece->Position().x, -5);
    // The longer first one runs on alone and ends it.
    Step(30);
    EXPECT_EQ(piece->Position().x, 5);
}
