/*
 * Checks the toast, loading overlay and screen fade of a CommonUI by calling it, stepping the
 * engine a known time and reading back position, alpha and active state. Many checks sit just
 * before and just after an expected change, so they pin durations as well as end states. The toast
 * slides on game time but stays by real time, while the loading overlay runs on real time, so some
 * tests set the time scale to 0.
 */
#include "ui/CommonUI.h"

#include <gtest/gtest.h>

#include "engine/tween/TweenProperties.h"
#include "engine/tween/Tweens.h"
#include "ui/UITestScene.h"

namespace {

class UICommonUITest : public uitest::UITest {
protected:
    float ToastY() const { return toast->AnchoredPosition().y; }
    // Asks for a live rotation tween instead of comparing angles, since a stopped spinner can
    // still rest at a non-zero angle.
    bool Spinning() const {
        return engine::Tweens::IsTweening(spinner->transform(), engine::TweenProperties::Rotation);
    }
};

TEST_F(UICommonUITest, CreationHidesTheToastAndClearsTheLoadingOverlay) {
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastHiddenY);
    EXPECT_FLOAT_EQ(loadingGroup->alpha, 0);
}

TEST_F(UICommonUITest, AToastSlidesInStaysOneAndAHalfRealSecondsAndLeaves) {
    common->SetToast("Locked", 10);
    EXPECT_EQ(textToast->text, "Locked");
    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastShownY);
    // The stay ignores `time`.
    engine.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastShownY);
    // The stay counts from the call, slide-in included: 0.2 + 1.2 = 1.4 s is still inside 1.5 s,
    // and 1.75 s leaves 0.25 s for the slide out.
    engine.StepSeconds(0.1 + 0.25);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastHiddenY);
    // The handle stays set after the toast has gone, so it does not tell whether a toast is on
    // screen.
    EXPECT_TRUE(common->toastRoutine.IsSet());
}

// Reproducer: "Not saved: cannot read the save (Is a directory)" ran out of its box on both
// sides. A long message goes on two lines (the shipped toast also shrinks to fit its box).
TEST_F(UICommonUITest, ALongToastGoesOnTwoLinesBrokenNearItsMiddle) {
    // In both broken messages the line break replaces the last space before the middle: index 22
    // of 48 characters, then index 21 of 53. The 26-character message stays whole, and the one
    // without spaces has nowhere to break.
    const struct {
        const char* said;
        const char* shown;
    } cases[] = {
        {"Not saved: Not a directory", "Not saved: Not a directory"},
        {"Not saved: cannot read the save (Is a directory)",
         "Not saved: cannot read\nthe save (Is a directory)"},
        {"Not saved: wrong save password, see the settings file",
         "Not saved: wrong save\npassword, see the settings file"},
        {"Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    };
    for (const auto& c : cases) {
        common->SetToast(c.said, 1.5f);
        EXPECT_EQ(textToast->text, c.shown);
    }
}

TEST_F(UICommonUITest, ASecondToastReplacesTheFirstAndRestartsTheStay) {
    common->SetToast("First", 1.5f);
    engine.StepSeconds(1.0);
    common->SetToast("Second", 1.5f);
    EXPECT_EQ(textToast->text, "Second");
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastHiddenY);

    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastShownY);
    // The first toast would have started leaving by now.
    engine.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastShownY);
    engine.StepSeconds(0.1 + 0.25 + 1.0 / 60);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastHiddenY);
}

TEST_F(UICommonUITest, TheToastSlidesOnGameTimeSoAPauseHoldsIt) {
    engine::Time::SetTimeScale(0);
    common->SetToast("Paused", 1.5f);
    // 0.5 s paused plus 0.2 s running makes 0.7 s of real time, within the 1.5 s stay, so the
    // toast is still up when its slide ends.
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastHiddenY);
    engine::Time::SetTimeScale(1);
    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ToastY(), CommonUI::toastShownY);
}

TEST_F(UICommonUITest, LoadingOffStopsTheSpinnerAndHidesTheOverlayAfterFifteenHundredths) {
    // Real time throughout: a paused game still sees it.
    engine::Time::SetTimeScale(0);
    common->Loading(true);
    EXPECT_TRUE(loadingGroup->gameObject()->ActiveSelf());
    EXPECT_TRUE(Spinning());
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(loadingGroup->alpha, 1);
    EXPECT_NE(spinner->transform()->Rotation(), 0.0f);

    common->Loading(false);
    // At 60 frames a second 0.15 s is nine frames: after eight the overlay is still fading, and
    // the ninth ends it.
    engine.StepFrames(8);
    EXPECT_TRUE(loadingGroup->gameObject()->ActiveSelf());
    EXPECT_TRUE(Spinning());
    engine.StepFrames(1);
    EXPECT_FALSE(loadingGroup->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(loadingGroup->alpha, 0);
    EXPECT_FALSE(Spinning());
}

TEST_F(UICommonUITest, LoadingOnDuringTheFadeOutKeepsTheOverlay) {
    common->Loading(true);
    engine.StepSeconds(0.3);
    common->Loading(false);
    engine.StepSeconds(0.05);
    common->Loading(true);
    // Runs past the end of the interrupted 0.15 s fade-out, which would otherwise have switched
    // the overlay off.
    engine.StepSeconds(0.3);
    EXPECT_TRUE(loadingGroup->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(loadingGroup->alpha, 1);
    EXPECT_TRUE(Spinning());
}

TEST_F(UICommonUITest, FadeOutCoversAndFadeInUncoversAndDeactivates) {
    engine.StepSeconds(0.3);  // the opening fade-in
    ASSERT_FALSE(fade->gameObject()->ActiveSelf());
    common->FadeOut();
    EXPECT_TRUE(fade->gameObject()->ActiveSelf());
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(fade->color.a, 1);
    common->FadeIn();
    engine.StepSeconds(0.1);
    EXPECT_TRUE(fade->gameObject()->ActiveSelf());
    engine.StepSeconds(0.15);
    EXPECT_FALSE(fade->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(fade->color.a, 0);
}

TEST_F(UICommonUITest, MissingVisualsAreReportedNotFollowed) {
    common->textToast.Reset();
    common->loading.Reset();
    engine::LogCapture log;
    common->SetToast("Nothing", 1);
    common->Loading(true);
    EXPECT_TRUE(log.ContainsError("CommonUI has no textToast"));
    EXPECT_TRUE(log.ContainsError("CommonUI has no loading"));
    // The toast is refused before its routine starts, so no handle is set.
    EXPECT_FALSE(common->toastRoutine.IsSet());
    EXPECT_FALSE(loadingGroup->gameObject()->ActiveSelf());
}

}  // namespace
