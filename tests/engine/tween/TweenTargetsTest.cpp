// What a target is: the exact component, or the component and one property. Kills, pauses and
// plays by target; properties added from outside the engine; input the manager turns away.

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using tweentest::Meter;
using tweentest::TweenTest;

namespace {

// A widget-like component with two properties of its own, tweened the way a later layer
// would add its tweens: a constant property and nothing else.
class Gauge : public Component {
public:
    // Macro that lets the engine copy a component of this class. Both fields below are plain
    // values, so a tween reaches them only through the getter and setter of a property.
    ENGINE_CLONEABLE(Gauge)
    float fill = 0;
    Color tint = Color::White();
};

// The getter and setter downcast with static_cast, which checks nothing at run time.
// Accepts<Gauge> is what keeps those casts valid: it is asked about the target first, so a
// component of another type never reaches them.
constexpr TweenProperty kFill{
    "Fill", [](Component& c) { return TweenValue(static_cast<Gauge&>(c).fill); },
    [](Component& c, const TweenValue& v) { static_cast<Gauge&>(c).fill = v.AsFloat(); },
    TweenProperty::Accepts<Gauge>};

// A separate constant from kFill although both serve the same component. Kill, Pause and Play by
// property tell the two apart, so the tint can be stopped while the fill runs on.
constexpr TweenProperty kTint{
    "Tint", [](Component& c) { return TweenValue(static_cast<Gauge&>(c).tint); },
    [](Component& c, const TweenValue& v) { static_cast<Gauge&>(c).tint = v.AsColor(); },
    TweenProperty::Accepts<Gauge>};

// The typed helper a layer would offer its callers. It wraps the end in a TweenValue of the same
// kind as the getter returns, a single float here.
Tween Fill(Gauge* gauge, float end, float duration) {
    return Tweens::To(gauge, kFill, TweenValue(end), duration);
}

}  // namespace

// The target is the component itself, not its object. The group sits on the same object as panel
// and icon is a child of it, yet killing panel's tweens touches neither.
TEST_F(TweenTest, KillByTargetLeavesOtherComponentsAndChildrenRunning) {
    Transform* panel = Make("panel");
    Transform* icon = Make("icon", {}, panel);
    Meter* group = AddMeter(panel);
    Tweens::MoveX(panel, 5, 0.5f);
    Tweens::Scale(panel, 2, 0.5f);
    Tweens::LocalMoveY(icon, 3, 0.5f);
    Tweens::To(
        group, [group] { return group->level; }, [group](float v) { group->level = v; }, 1, 0.5f);
    Step(10);
    // Kill returns how many tweens it ended: the move and the scale. The position stays where
    // frame 10 left it, neither put back nor taken to its end.
    EXPECT_EQ(Tweens::Kill(panel), 2);
    EXPECT_FALSE(Tweens::IsTweening(panel));
    EXPECT_TRUE(Tweens::IsTweening(icon));
    EXPECT_TRUE(Tweens::IsTweening(group));
    const Vector3 held = panel->Position();
    // Steps are 1/60 s, so 10 + 20 frames make up the full 0.5 s and the two surviving tweens land
    // exactly on their ends.
    Step(20);
    EXPECT_EQ(panel->Position(), held);
    EXPECT_EQ(icon->LocalPosition().y, 3);
    EXPECT_EQ(group->level, 1);

    // Killing the group's tweens leaves the object's transform alone.
    Tweens::MoveX(panel, 0, 0.5f);
    Tweens::To(
        group, [group] { return group->level; }, [group](float v) { group->level = v; }, 0, 0.5f);
    // Killed before its first update, the tween to 0 has written nothing, so the level stays at
    // the 1 reached earlier.
    EXPECT_EQ(Tweens::Kill(group), 1);
    Step(30);
    EXPECT_EQ(panel->Position().x, 0);
    EXPECT_EQ(group->level, 1);
}

TEST_F(TweenTest, KillPauseAndPlayByPropertyReachOnlyThatProperty) {
    Transform* block = Make("block");
    Tweens::Move(block, {4, 0, 0}, 0.5f);
    Tweens::Scale(block, 2, 0.5f);
    Tweens::Rotate(block, 90, 0.5f);
    // Paused before any frame has run, the move has used none of its time and still counts as
    // tweening. That is why it needs the full 30 frames after Play further down.
    EXPECT_EQ(Tweens::Pause(block, TweenProperties::Position), 1);
    EXPECT_TRUE(Tweens::IsTweening(block, TweenProperties::Position));
    // The rotation has not been updated yet either, so the angle is still 0 when it is checked
    // after 30 frames.
    EXPECT_EQ(Tweens::Kill(block, TweenProperties::Rotation), 1);
    EXPECT_FALSE(Tweens::IsTweening(block, TweenProperties::Rotation));
    Step(30);
    EXPECT_EQ(block->Position().x, 0);
    EXPECT_EQ(block->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(block->Rotation(), 0);
    EXPECT_EQ(Tweens::Play(block, TweenProperties::Position), 1);
    Step(30);
    EXPECT_EQ(block->Position().x, 4);

    // Pause and play of the whole target, as a spawner pauses and continues its blocks.
    Tweens::Move(block, {0, 0, 0}, 0.5f);
    Tweens::Scale(block, 1, 0.5f);
    // The finished tweens of the first half are no longer counted: only the new move and the new
    // scale are.
    EXPECT_EQ(Tweens::Pause(block), 2);
    Step(30);
    EXPECT_EQ(block->Position().x, 4);
    EXPECT_EQ(Tweens::Play(block), 2);
    Step(30);
    EXPECT_EQ(block->Position().x, 0);
    EXPECT_EQ(block->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, KillObjectReachesTheObjectAndItsDescendantsOnly) {
    Transform* root = Make("root");
    Transform* child = Make("child", {}, root);
    Transform* grandchild = Make("grandchild", {}, child);
    Transform* sibling = Make("sibling");
    Meter* meter = AddMeter(grandchild);
    Tweens::MoveX(root, 1, 0.5f);
    Tweens::MoveX(grandchild, 1, 0.5f);
    Tweens::To(
        meter, [meter] { return meter->count; }, [meter](int v) { meter->count = v; }, 9, 0.5f);
    Tween other = Tweens::MoveX(sibling, 1, 0.5f);
    Tween childOwn = Tweens::MoveX(child, 1, 0.5f);
    // Takes a game object, not a component, and walks down from it: the child's own move, the
    // grandchild's move and the meter on the grandchild all end. The parent above it and the
    // unrelated sibling keep theirs.
    Manager().KillObject(child->gameObject());
    EXPECT_FALSE(Tweens::IsTweening(grandchild));
    EXPECT_FALSE(Tweens::IsTweening(meter));
    EXPECT_FALSE(childOwn.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(root));
    EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, PropertiesAddedOutsideTheEngineTweenAndKillOnTheirOwn) {
    Gauge* gauge = Make("gauge")->gameObject()->AddComponent<Gauge>();
    Fill(gauge, 1, 0.5f);
    Tweens::To(gauge, kTint, TweenValue(Color(1, 0, 0, 0)), 0.5f);
    // 15 frames are 0.25 s, half of the duration, so the fill goes from 0 to 0.5. The tint is then
    // killed half-way and must hold that mixed colour while the fill finishes.
    Step(15);
    EXPECT_NEAR(gauge->fill, 0.5f, 1e-5);
    EXPECT_EQ(Tweens::Kill(gauge, kTint), 1);
    const Color held = gauge->tint;
    Step(15);
    EXPECT_EQ(gauge->fill, 1);
    EXPECT_EQ(gauge->tint, held);

    // The property checks its target's type before anything is cast.
    LogCapture log;
    // A refused tween comes back as an unset handle and an error naming the property and the
    // object; nothing is thrown.
    Tween wrong = Tweens::To(Make("plain"), kFill, TweenValue(1.0f), 0.5f);
    EXPECT_FALSE(wrong.IsSet());
    EXPECT_TRUE(
        log.ContainsError("Cannot tween \"Fill\" of \"plain\": the target is of another type"));
}

TEST_F(TweenTest, BadInputIsRefusedOrCorrectedWithAClearError) {
    Transform* t = Make("t", {1, 0, 0});
    // Each row makes one bad call and names the error it must log. Some inputs are refused with an
    // unset handle, others are corrected and the tween still exists; the checks inside the calls
    // tell which.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* error;
    };
    const Case cases[] = {
        {"no target", [] { EXPECT_FALSE(Tweens::MoveX(nullptr, 1, 1).IsSet()); },
         "Cannot tween \"PositionX\" of no target"},
        {"negative duration",
         [t] {
             Tweens::MoveX(t, 3, -1);
             EXPECT_EQ(t->Position().x, 3);  // runs as a zero-duration tween
         },
         "A tween of \"PositionX\" needs a duration of zero or more, not -1; it runs with 0"},
        {"property without accessors",
         [t] { EXPECT_FALSE(Tweens::To(t, TweenProperties::Value, TweenValue(1.0f), 1).IsSet()); },
         "Cannot tween \"Value\" without a getter and a setter"},
        {"negative delay", [t] { Tweens::MoveX(t, 0, 1).SetDelay(-2); },
         "A tween delay must be zero seconds or more, not -2"},
        {"negative time scale",
         [t] { EXPECT_EQ(Tweens::MoveX(t, 0, 1).SetTimeScale(-1).TimeScale(), 1); },
         "A tween time scale must be zero or more, not -1"},
        {"endless zero duration",
         [t] { EXPECT_EQ(Tweens::MoveX(t, 0, 0).SetLoops(-1).Duration(), 0); },
         "A tween of zero duration cannot loop without end; it runs once"},
        {"wrong value count",
         [t] {
             // The handle is set in spite of the error, unlike the refused cases. The zero
             // duration matters: the tween is applied inside the call, so the mismatch is logged
             // while this row's capture is still listening.
             EXPECT_TRUE(Tweens::To(t, TweenProperties::Position, TweenValue(2.0f), 0).IsSet());
         },
         "A tween of \"Position\" read 3 values but was given 1"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, so an error logged by an earlier row cannot satisfy a
        // later one.
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.ContainsError(c.error)) << c.what;
    }
    // One more second of updates for the tweens that the rows left behind.
    Step(60);
}

TEST_F(TweenTest, OptionsAfterATweenHasBegunThatCannotApplyAreReported) {
    Transform* t = Make("t");
    Tween tween = Tweens::MoveX(t, 1, 1);
    // One update is enough for the tween to count as begun. From here its start value is fixed, so
    // a delay or relative mode comes too late.
    Step();
    LogCapture log;
    tween.SetDelay(1);
    tween.SetRelative();
    EXPECT_TRUE(log.ContainsError("A delay given to a tween that has begun has no effect"));
    EXPECT_TRUE(log.ContainsError("Relative mode given to a tween that has begun has no effect"));
    // Ease, loops, time scale and completion may still change.
    int completions = 0;
    // Two runs of 1 s are 120 frames: the one already stepped plus the 119 below. Looping restarts
    // by default, so the last run ends on 1 and the completion fires once, not once per run.
    tween.SetLoops(2).OnComplete([&] { ++completions; });
    Step(119);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->Position().x, 1);
}
