// Widget tweens: anchored moves, colour and alpha fades of graphics and groups, each its own
// target, so killing one leaves the others (and the object's transform tweens) running.

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/WidgetTweenProperties.h"
#include "engine/widgets/WidgetTweens.h"

using namespace engine;
using widgettest::ExpectNear;
using widgettest::WidgetTest;

// Starts tweens on widget components, steps the fixture's engine by frames or seconds, and reads
// the animated values back from the components. Tweens are tracked by the component they were
// started on, so a rect, its transform and a group on one object can be killed or queried apart.
// Game-time tweens stop at a time scale of zero, while those marked real time go on. Starting a
// tween on a component that lacks the property gives an inactive tween and a log line.
TEST_F(WidgetTest, AnchoredMovesReachTheirEndAndRunPerAxis) {
    RectTransform* toast =
        Widget("toast", Root(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 400}, {800, 160});
    WidgetTweens::AnchorMoveY(toast, -100, 0.2f).SetEase(Ease::OutBack);
    WidgetTweens::AnchorMoveX(toast, 50, 0.4f);
    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(toast->AnchoredPosition().y, -100);
    // Half of the 0.4 second X move is still to run, though the Y move on the same rect has ended.
    EXPECT_LT(toast->AnchoredPosition().x, 50);
    engine.StepSeconds(0.2);
    ExpectNear(toast->AnchoredPosition(), {50, -100});

    // A zero-duration move is there at once, inside the call.
    Tweens::Kill(toast);
    WidgetTweens::AnchorMove(toast, {0, 400}, 0);
    ExpectNear(toast->AnchoredPosition(), {0, 400});
}

TEST_F(WidgetTest, KillingAGroupsFadeLeavesTheObjectsMovesAndSpinRunning) {
    // The loading overlay: its group fades while its rect slides and its spinner turns.
    RectTransform* overlay = At("loading", Root(), {0, 0, 1080, 1920});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    RectTransform* spinner = At("spinner", overlay->transform(), {490, 910, 100, 100});

    WidgetTweens::Fade(group, 1, 0.25f).SetEase(Ease::OutSine).SetRealTime();
    WidgetTweens::AnchorMoveY(overlay, 300, 0.5f);
    Tweens::Rotate(overlay->transform(), 90, 0.5f);
    Tweens::Rotate(spinner->transform(), -360, 1).SetRelative().SetLoops(-1);
    engine.StepFrames(6);

    // One tween, not three: the rect's slide and the transform's turn share the object but not the
    // target.
    EXPECT_EQ(Tweens::Kill(group), 1);
    const float heldAlpha = group->alpha;
    EXPECT_GT(heldAlpha, 0);
    // Twice the fade's 0.25 seconds, so a fade still alive would have changed the alpha, and long
    // enough for the half-second slide and turn to end.
    engine.StepSeconds(0.5);
    EXPECT_EQ(group->alpha, heldAlpha);
    EXPECT_FLOAT_EQ(overlay->AnchoredPosition().y, 300);
    EXPECT_FLOAT_EQ(overlay->transform()->LocalRotation(), 90);
    EXPECT_TRUE(Tweens::IsTweening(spinner->transform()));

    // And killing the rect's moves leaves the group alone.
    WidgetTweens::Fade(group, 0, 0.5f);
    WidgetTweens::AnchorMoveY(overlay, 0, 0.5f);
    // The earlier slide to 300 has finished and no longer counts, which leaves the one just
    // started.
    EXPECT_EQ(Tweens::Kill(overlay), 1);
    EXPECT_TRUE(Tweens::IsTweening(group, WidgetTweenProperties::GroupAlpha));
}

TEST_F(WidgetTest, GraphicsFadeAndTintWhileTheGameIsPausedOnlyOnRealTime) {
    Image* fade = At("fade", Root(), {0, 0, 1080, 1920})->gameObject()->AddComponent<Image>();
    fade->color = {0, 0, 0, 0};
    WidgetTweens::Fade(fade, 1, 0.25f).SetEase(Ease::OutCubic);
    Time::SetTimeScale(0);
    // Twice the fade's length, yet no game time passes at scale zero.
    engine.StepSeconds(0.5);
    EXPECT_EQ(fade->color.a, 0);
    Time::SetTimeScale(1);
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(fade->color.a, 1);

    WidgetTweens::Tint(fade, {1, 0, 0, 0.5f}, 0.1f).SetRealTime();
    Time::SetTimeScale(0);
    engine.StepSeconds(0.2);
    // A tint sets alpha along with the colour: it goes from 1 to 0.5.
    EXPECT_EQ(fade->color, Color(1, 0, 0, 0.5f));
    Time::SetTimeScale(1);
}

TEST_F(WidgetTest, AWidgetPropertyOnTheWrongComponentIsRefused) {
    RectTransform* rect = At("rect", Root(), {0, 0, 10, 10});
    // Must exist before the call below to catch what it logs.
    LogCapture log;
    const Tween tween = Tweens::To(rect, WidgetTweenProperties::GroupAlpha, TweenValue(1.0f), 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(log.Lines().empty());
}
