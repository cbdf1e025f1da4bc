/*
 * Sets up renderer components on scene objects, gathers the frame and reads the sorted draw items,
 * so what would be drawn is checked without drawing it. A changed setting shows up only after
 * another Gather, which is why the tests gather again after each change. Invisible or empty
 * content must yield no item at all. Two further tests cover what lies around the drawing: cloning
 * a prefab keeps the settings, and tweens drive the colours over stepped time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Styles.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using rendertest::RenderTest;

class RenderersTest : public RenderTest {};

// A quarter turn sends the x axis, scaled by 2, to (0, 2) and the y axis, scaled by 3, to (-3, 0).
// The offset of 0.5 along the turned x axis therefore adds (0, 1) to the position (1, 2), which
// gives the origin (1, 3).
TEST_F(RenderersTest, ShapeItemCarriesTheObjectsFrameAndTheShape) {
    GameObject* object = MakeObject("block");
    object->transform()->SetPosition({1, 2, 0});
    object->transform()->SetRotation(90);
    object->transform()->SetLocalScale({2, 3, 1});
    auto* shape = object->AddComponent<ShapeRenderer>();
    shape->size = {1.2f, 1.2f};
    shape->cornerRadius = 0.2f;
    shape->offset = {0.5f, 0};
    shape->SetStyle("block");
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 1u);
    const DrawItem& item = *Frame().Sorted()[0];
    EXPECT_EQ(item.type, DrawItem::Type::Shape);
    EXPECT_EQ(item.style, "block");
    EXPECT_NEAR(item.placement.axisX.x, 0, 1e-6f);
    EXPECT_NEAR(item.placement.axisX.y, 2, 1e-6f);
    EXPECT_NEAR(item.placement.axisY.x, -3, 1e-6f);
    // The offset is in the object's own (turned, scaled) units.
    EXPECT_NEAR(item.placement.origin.x, 1, 1e-5f);
    EXPECT_NEAR(item.placement.origin.y, 3, 1e-5f);

    LogCapture log;
    shape->SetStyle("Shiny_mat");
    EXPECT_TRUE(log.ContainsError("Unknown style \"Shiny_mat\""));
    // Full transparency drops the item from the list instead of passing on an invisible one.
    shape->color.a = 0;
    Frame().Gather();
    EXPECT_TRUE(Frame().Sorted().empty());
}

TEST_F(RenderersTest, LineHasTwoPointsAndDashes) {
    auto* line = MakeObject("aim")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 10, 0});
    line->startColor = {1, 1, 1, 1};
    line->endColor = {1, 1, 1, 0};
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 1u);
    EXPECT_EQ(Frame().Sorted()[0]->to, (Vector2{0, 10}));
    EXPECT_EQ(Frame().Sorted()[0]->endColor, (Color{1, 1, 1, 0}));
    // Dash and gap repeat every 1 unit, so a line of length 10 becomes ten items. The last starts
    // at y = 9, where the alpha running from 1 to 0 has reached 0.1: each dash takes its colour
    // from its place on the whole line.
    line->dashLength = 0.6f;
    line->gapLength = 0.4f;
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 10u);
    EXPECT_NEAR(Frame().Sorted()[9]->from.y, 9, 1e-4f);
    EXPECT_NEAR(Frame().Sorted()[9]->color.a, 0.1f, 1e-4f);

    LogCapture log;
    line->SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(log.ContainsError("Line point 2 is out of range"));
    // The count can drop below two, which leaves nothing to draw, but a larger request is held at
    // two.
    line->SetPositionCount(1);
    Frame().Gather();
    EXPECT_TRUE(Frame().Sorted().empty());
    line->SetPositionCount(5);
    EXPECT_EQ(line->PositionCount(), 2);
}

TEST_F(RenderersTest, LabelWithoutABackendDrawsAtItsHeight) {
    auto* label = MakeObject("number")->AddComponent<TextLabel>();
    label->SetText("128");
    // Far too narrow for the text at this height, so a label that did fit itself to a guessed
    // width would fail the height check below.
    label->maxWidth = 0.1f;
    label->height = 0.4f;
    // Nothing can measure yet: the label keeps its height rather than guess a width.
    EXPECT_EQ(label->Width(), 0);
    EXPECT_FLOAT_EQ(label->FittedHeight(), 0.4f);
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 1u);
    EXPECT_EQ(Frame().Sorted()[0]->text, "128");
    label->SetText("");
    Frame().Gather();
    EXPECT_TRUE(Frame().Sorted().empty());
}

TEST_F(RenderersTest, ClonesCopyEveryRenderersSettings) {
    GameObject* prefab = MakeObject("prefab");
    auto* shape = prefab->AddComponent<ShapeRenderer>();
    shape->shape = ShapeKind::Polygon;
    shape->points = {{0, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
    shape->SetStyle(Styles::kGlow);
    shape->sortingOrder = 4;
    auto* label = prefab->AddComponent<TextLabel>();
    label->SetText("7");
    label->outline = 0.1f;
    auto* burst = prefab->AddComponent<ParticleBurst>();
    burst->burstCount = 3;
    auto* animator = prefab->AddComponent<Animator>();
    animator->clips.resize(1);
    // An inactive prefab draws nothing, so the items gathered later can only come from the copy,
    // which is switched on by hand.
    prefab->SetActive(false);

    GameObject* copy = GameObject::Instantiate(*prefab);
    copy->SetActive(true);
    auto* shapeCopy = copy->GetComponent<ShapeRenderer>();
    EXPECT_EQ(shapeCopy->points.size(), 3u);
    EXPECT_EQ(shapeCopy->Style(), Styles::kGlow);
    EXPECT_EQ(shapeCopy->sortingOrder, 4);
    EXPECT_EQ(copy->GetComponent<TextLabel>()->Text(), "7");
    EXPECT_EQ(copy->GetComponent<ParticleBurst>()->burstCount, 3);
    EXPECT_EQ(copy->GetComponent<Animator>()->clips.size(), 1u);
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 2u);  // the label, then the shape; the burst is idle
    EXPECT_EQ(Frame().Sorted()[0]->text, "7");
    // The item points at the component's own list of points instead of holding a copy. The address
    // also shows that the clone has a list of its own and does not share the prefab's.
    EXPECT_EQ(Frame().Sorted()[1]->polygon, &shapeCopy->points);
}

// The alpha tweens end at 0.5 s; the tint waits 1 s and then runs for 1 s, so it is over by 2 s.
// The checks fall at 0.25, 0.55 and 2.05 s: halfway, after the fades but before the tint, and
// after everything.
TEST_F(RenderersTest, AlphaAndTintTween) {
    auto* shape = MakeObject("fade")->AddComponent<ShapeRenderer>();
    auto* line = MakeObject("line")->AddComponent<LineRenderer>();
    line->endColor = {1, 0, 0, 1};
    Tweens::To(shape, RenderTweens::Alpha, TweenValue(0.0f), 0.5f);
    Tweens::To(line, RenderTweens::Alpha, TweenValue(0.5f), 0.5f);
    Tweens::To(shape, RenderTweens::Tint, TweenValue(Color{0, 0, 1, 0}), 1.0f).SetDelay(1);
    engine.StepSeconds(0.25);
    EXPECT_NEAR(shape->color.a, 0.5f, 0.02f);
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(shape->color.a, 0);
    EXPECT_FLOAT_EQ(line->startColor.a, 0.5f);
    // One alpha tween sets both ends of the line and leaves their red, green and blue as they
    // were.
    EXPECT_EQ(line->endColor, (Color{1, 0, 0, 0.5f}));
    engine.StepSeconds(1.5);
    // The tint writes all four channels, so the target's zero alpha is part of the result.
    EXPECT_EQ(shape->color, (Color{0, 0, 1, 0}));
}
