/*
 * Steps an engine frame by frame and checks how an animator changes what is drawn, from trigger to
 * pose to gathered draw item. The fixture puts an Animator beside a ShapeRenderer; a test fires a
 * trigger, steps frames, then reads the pose or the frame's items. Expected times are counted in
 * frames of 1/60 s, so the order of triggers and steps matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/ShapeRenderer.h"

using namespace engine;
using rendertest::RenderTest;

class AnimatorTest : public RenderTest {
protected:
    // The position is off the origin so that scaling about the wrong point would move the body,
    // and the colour is below white so that a flash has room to show. The frame stepped here comes
    // before any trigger, so clip frames count from SetTrigger().
    AnimatorTest() {
        object = MakeObject("gun");
        object->transform()->SetPosition({2, 1, 0});
        animator = object->AddComponent<Animator>();
        body = object->AddComponent<ShapeRenderer>();
        body->color = {0.2f, 0.4f, 0.6f, 1};
        engine.StepFrames(1);
    }

    // Gathers again on each call, so the item shows the pose as of the last stepped frame. The
    // tests that call it have no other renderer, which is why item 0 is the body.
    const DrawItem& BodyItem() {
        Frame().Gather();
        EXPECT_FALSE(Frame().Sorted().empty());
        return *Frame().Sorted()[0];
    }

    GameObject* object;
    Animator* animator;
    ShapeRenderer* body;
};

TEST_F(AnimatorTest, HitPunchesAndFlashesThenRestsOnGameTime) {
    animator->SetTrigger("hit");
    engine.StepFrames(3);
    // Held by value, so the check after the pause compares against the pose of frame 3 and not the
    // animator's current one.
    const AnimationPose pose = animator->Pose();
    EXPECT_GT(pose.scale.x, 1.05f);
    EXPECT_FLOAT_EQ(pose.scale.x, pose.scale.y);
    EXPECT_GT(pose.flash, 0.2f);
    Time::SetTimeScale(0);
    engine.StepFrames(60);
    EXPECT_FLOAT_EQ(animator->Pose().scale.x, pose.scale.x) << "paused with the game";
    Time::SetTimeScale(1);
    engine.StepFrames(8);  // 11 frames of the punch's 12
    EXPECT_TRUE(animator->IsPlaying());
    // Frame 13 is past the clip's 12, so the pose must be back at identity.
    engine.StepFrames(2);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_TRUE(animator->Pose().IsIdentity());
}

TEST_F(AnimatorTest, ThePoseReachesTheDrawingNotTheTransform) {
    animator->SetTrigger("hit");
    engine.StepFrames(3);
    const AnimationPose pose = animator->Pose();
    const DrawItem& item = BodyItem();
    // Scaled about the object's own position, so the body stays centred where it was.
    EXPECT_NEAR(item.placement.origin.x, 2, 1e-5f);
    EXPECT_NEAR(item.placement.origin.y, 1, 1e-5f);
    EXPECT_NEAR(item.placement.axisX.x, pose.scale.x, 1e-5f);
    EXPECT_GT(item.color.r, 0.2f) << "flashed towards white";
    EXPECT_FLOAT_EQ(item.color.a, 1);
    EXPECT_EQ(object->transform()->LocalScale(), Vector3::One());
    EXPECT_EQ(body->color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(AnimatorTest, ShootRecoilsAlongTheObjectsOwnDown) {
    object->transform()->SetRotation(90);  // facing left: its down is the world's right
    animator->SetTrigger("shoot");
    engine.StepFrames(2);
    const DrawItem& item = BodyItem();
    EXPECT_GT(item.placement.origin.x, 2.001f);
    EXPECT_NEAR(item.placement.origin.y, 1, 1e-4f);
}

TEST_F(AnimatorTest, PopHoldsItsEndUntilTheNextTriggerOrDisable) {
    animator->SetTrigger("pop");
    engine.StepFrames(30);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->Pose().scale.x, 0);
    EXPECT_FLOAT_EQ(BodyItem().placement.axisX.x, 0);
    animator->SetTrigger("hit");
    engine.StepFrames(1);
    // The new clip replaces the held scale of 0 instead of multiplying it; otherwise the object
    // would stay invisible.
    EXPECT_GT(animator->Pose().scale.x, 0.5f);
    animator->SetTrigger("pop");
    engine.StepFrames(30);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(animator->Pose().IsIdentity()) << "a pooled object comes back at rest";
}

TEST_F(AnimatorTest, RetriggerRestartsAndUnknownTriggersAreLoggedOnce) {
    animator->SetTrigger("hit");
    engine.StepFrames(10);
    animator->SetTrigger("hit");
    // Without a restart the clip would have run 20 frames, well past its 12, and IsPlaying() would
    // be false.
    engine.StepFrames(10);
    EXPECT_TRUE(animator->IsPlaying()) << "the second hit started the clip over";
    LogCapture log;
    animator->SetTrigger("jump");
    animator->SetTrigger("jump");
    EXPECT_EQ(log.Count("Animator has no trigger \"jump\""), 1);
    EXPECT_FALSE(animator->HasTrigger("jump"));
    EXPECT_TRUE(animator->HasTrigger("shoot"));
}

TEST_F(AnimatorTest, ChildrenMoveWithTheirAnimatedParentAndLoopsRunOn) {
    GameObject* child = MakeObject("child", object->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    child->AddComponent<ShapeRenderer>();
    // One loop lasts 1 s, or 60 frames, and widens the object by up to 0.5. At the peak the
    // child's offset of 1 becomes 1.5, which puts it at x = 2 + 1.5 = 3.5.
    animator->clips = {{"idle", AnimationMotion::Pulse, 1.0f, 0.5f, true}};
    animator->SetTrigger("idle");
    engine.StepFrames(15);  // a quarter of the way: the pulse is at its widest
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 2u);
    const DrawItem& childItem = *Frame().Sorted()[1];
    EXPECT_NEAR(childItem.placement.origin.x, 2 + 1.5f, 0.01f);
    // That makes 135 frames, over two whole loops, so a clip that did not loop would have ended.
    engine.StepFrames(120);
    EXPECT_TRUE(animator->IsPlaying());
    animator->Stop();
    EXPECT_TRUE(animator->Pose().IsIdentity());
}
