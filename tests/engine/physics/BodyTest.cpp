/*
 * Checks how Rigidbody2D keeps velocity, mass, sleep and position in agreement with its transform
 * and the physics world, and how layer names turn into query masks. The tests build objects with
 * the fixture's helpers, change a body or transform, then advance time by one fixed step, by
 * frames or by seconds before reading the result. Transform changes reach the body when the world
 * steps, syncs or answers a query, whereas an impulse shows in the velocity at once.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using enginetest::PhysicsTest;
using namespace enginetest::physicslayers;

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so this groups the
// tests under BodyTest.
class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, SleepZeroesVelocityAndAnImpulseWakesWithImpulseOverMass) {
    for (float mass : {0.5f, 1.0f, 2.0f, 4.0f}) {
        // Earlier bullets stay in the world, so the position grows with the mass (x = 5, 10, 20,
        // 40) to keep them apart.
        Rigidbody2D* body = Bullet("bullet" + std::to_string(mass), {mass * 10, 0}, 0.15f, mass);
        body->SetVelocity({3, -2});
        engine.StepFrames(3);
        body->Sleep();
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_EQ(body->Velocity(), Vector2(0, 0));
        body->AddForce({0, 30}, ForceMode2D::Impulse);
        EXPECT_TRUE(body->IsAwake());
        EXPECT_FLOAT_EQ(body->Velocity().x, 0);
        // Sleep cleared the earlier (3, -2), so this is the impulse alone: 60 for mass 0.5, 7.5
        // for mass 4.
        EXPECT_FLOAT_EQ(body->Velocity().y, 30 / mass) << "mass " << mass;
        // A second impulse adds to the first.
        body->AddForce({6, 0}, ForceMode2D::Impulse);
        EXPECT_FLOAT_EQ(body->Velocity().x, 6 / mass);

        // Read after both impulses and before the step, so the difference below is exactly one
        // step's travel.
        const float y = body->transform()->Position().y;
        world.Step();
        EXPECT_NEAR(body->transform()->Position().y - y, 30 / mass * PhysicsWorld::kFixedStep,
                    1e-4);
    }
}

TEST_F(BodyTest, AMassSetAfterEnablingAppliesToTheNextImpulse) {
    Rigidbody2D* body = Bullet("bullet", {0, 0});
    // Bullet has already added the body with mass 1; the new mass must count without a step in
    // between, giving 30 / 3 = 10.
    body->mass = 3;
    body->AddForce({0, 30}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body->Velocity().y, 10);

    LogCapture log;
    body->mass = 0;
    // Clears the 10 from the first impulse. Without this a correct second impulse would read 20.
    body->Sleep();
    body->AddForce({0, 30}, ForceMode2D::Impulse);
    // A mass of 0 is refused and the last good one kept.
    EXPECT_TRUE(log.ContainsError("The mass of \"bullet\" must be above 0; it keeps 3"));
    EXPECT_FLOAT_EQ(body->Velocity().y, 10);
    // Sleep and AddForce both run with the bad mass in place, yet it is reported once.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(BodyTest, KinematicBodiesIgnoreImpulsesAndFollowTheirTransform) {
    GameObject* block = Block("block", {0, 0});
    auto* body = block->GetComponent<Rigidbody2D>();
    body->AddForce({0, 30}, ForceMode2D::Impulse);
    EXPECT_EQ(body->Velocity(), Vector2(0, 0));
    block->transform()->SetPosition({2, 3, 5});
    // The step carries the new transform position into the body; a kinematic body is led by its
    // transform.
    world.Step();
    EXPECT_EQ(body->Position(), Vector2(2, 3));
    // Depth is the drawing's, untouched by physics.
    EXPECT_EQ(block->transform()->Position(), Vector3(2, 3, 5));
}

TEST_F(BodyTest, ADynamicBodyWritesItsPositionBackThroughItsParent) {
    GameObject* parent = Place("parent", {10, 0}, LayerMask::kDefault);
    parent->transform()->SetRotation(90);
    GameObject* child = Place("child", {0, 0}, LayerMask::kDefault, parent->transform());
    // Puts the child on the parent's origin, world (10, 0), at depth 1.
    child->transform()->SetLocalPosition({0, 0, 1});
    auto* body = child->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    child->AddComponent<CircleCollider2D>();
    body->SetVelocity({1, 0});
    engine.StepSeconds(1.0);
    EXPECT_NEAR(child->transform()->Position().x, 11, 1e-4);
    EXPECT_NEAR(child->transform()->Position().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(child->transform()->Position().z, 1);
    // In the turned parent's frame the move is along its -y.
    EXPECT_NEAR(child->transform()->LocalPosition().y, -1, 1e-4);
    // The parent moving takes the body along.
    parent->transform()->SetPosition({20, 0, 0});
    world.Step();
    // The parent's move of 10 takes the child from 11 to 21, and the step then adds 0.02 at speed
    // 1.
    EXPECT_NEAR(body->Position().x, 21.02f, 1e-3);
}

TEST_F(BodyTest, GravityPullsByItsScale) {
    Rigidbody2D* falling = Bullet("falling", {0, 0});
    falling->gravityScale = 1;
    Rigidbody2D* floating = Bullet("floating", {5, 0});
    engine.StepSeconds(1.0);
    EXPECT_NEAR(falling->Velocity().y, -9.81f, 0.01f);
    // Free fall for a second covers about 4.9 units; the loose bound leaves room for the error of
    // fixed steps.
    EXPECT_LT(falling->transform()->Position().y, -4.5f);
    EXPECT_EQ(floating->transform()->Position().y, 0);
    world.SetGravity({0, 0});
    EXPECT_EQ(world.Gravity(), Vector2(0, 0));
}

TEST_F(BodyTest, VelocitySurvivesAPoolReturnAndSleepClearsIt) {
    Rigidbody2D* body = Bullet("bullet", {0, 0});
    body->AddForce({0, 30}, ForceMode2D::Impulse);
    engine.StepFrames(2);
    body->gameObject()->SetActive(false);
    // Deactivating takes the body out of the world, but the component still answers with its last
    // velocity.
    EXPECT_FALSE(body->InWorld());
    EXPECT_FLOAT_EQ(body->Velocity().y, 30);
    // Taken again elsewhere: the old velocity is still there until the launch puts it to sleep.
    body->transform()->SetPosition({5, 5, 0});
    body->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(body->Velocity().y, 30);
    body->Sleep();
    body->AddForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(body->Velocity(), Vector2(10, 0));
    world.Step();
    // One step of 0.02 at speed 10 from x = 5.
    EXPECT_NEAR(body->transform()->Position().x, 5.2f, 1e-4);
    EXPECT_NEAR(body->transform()->Position().y, 5, 1e-4);
}

TEST_F(BodyTest, OnlyTheNeverSleepingBodyStaysAwakeAtRest) {
    Rigidbody2D* resting = Bullet("resting", {0, 0});
    Rigidbody2D* piece = Bullet("piece", {5, 0});
    // Both bullets lie still without gravity, so this flag is the only difference that can keep
    // one awake.
    piece->neverSleep = true;
    engine.StepSeconds(2.0);
    EXPECT_TRUE(resting->IsSleeping());
    EXPECT_TRUE(piece->IsAwake());
    // Moving a sleeping body by its transform wakes it where it lands.
    resting->transform()->SetPosition({0, 3, 0});
    world.Step();
    EXPECT_TRUE(resting->IsAwake());
}

TEST_F(BodyTest, CollidersMoveOntoABodyAddedLaterAndBackWhenItGoes) {
    BoxCollider2D* box = StaticBox("crate", {0, 0}, {1, 1});
    world.SyncTransforms();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    auto* body = box->gameObject()->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    // Attachment is settled by the sync, with no step needed.
    world.SyncTransforms();
    EXPECT_EQ(box->AttachedRigidbody(), body);
    body->SetVelocity({0, 1});
    engine.StepSeconds(1.0);
    // The box began with its top at y = 0.5, so this tiny probe at y = 1 finds it only if the body
    // carried it up.
    EXPECT_EQ(world.OverlapCircleAll({0, 1}, 0.01f).size(), 1u);

    body->SetEnabled(false);
    EXPECT_TRUE(box->IsActiveAndEnabled());
    // Still queryable, now static where the transform is.
    EXPECT_EQ(world.OverlapCircleAll({0, 1}, 0.01f).size(), 1u);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    // A collider without a body of its own adds nothing to this count.
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.ColliderCount(), 1);
}

TEST_F(BodyTest, ClonesOfATemplateGetTheirOwnBodies) {
    Rigidbody2D* templateBody = Bullet("template", {0, 0});
    templateBody->gameObject()->SetActive(false);
    // Set on the inactive template before cloning, so the clones must copy it: 30 / 2 = 15 below.
    templateBody->mass = 2;
    GameObject* first = GameObject::Instantiate(*templateBody->gameObject());
    GameObject* second = GameObject::Instantiate(*templateBody->gameObject());
    first->SetActive(true);
    second->SetActive(true);
    second->transform()->SetPosition({4, 0, 0});
    first->GetComponent<Rigidbody2D>()->AddForce({0, 30}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(first->GetComponent<Rigidbody2D>()->Velocity().y, 15);
    EXPECT_EQ(second->GetComponent<Rigidbody2D>()->Velocity(), Vector2(0, 0));
    // The template is inactive and does not count.
    EXPECT_EQ(world.BodyCount(), 2);
    EXPECT_EQ(world.OverlapCircleAll({4, 0}, 0.01f).size(), 1u);
    // Query results are listed by this number, so a clone needs its own rather than a copy.
    EXPECT_NE(first->GetComponent<Collider>()->Sequence(),
              second->GetComponent<Collider>()->Sequence());
}

TEST_F(BodyTest, LayersAreNamedAndMasksMadeFromNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Grid"), kGridLayer);
    EXPECT_EQ(LayerMask::NameToLayer("Block"), kBlockLayer);
    // Names are case-sensitive, and an unknown one gives -1.
    EXPECT_EQ(LayerMask::NameToLayer("block"), -1);
    EXPECT_EQ(LayerMask::LayerToName(kRewardLayer), "Reward");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Each layer sets the bit of its index: Grid is bit 1, Block is bit 2.
    EXPECT_EQ(LayerMask::GetMask({"Grid", "Block"}).value, 0b110u);

    LogCapture log;
    // The unknown name is logged and left out, while Block still counts.
    EXPECT_EQ(LayerMask::GetMask({"Block", "Nowhere"}).value, 0b100u);
    EXPECT_TRUE(log.ContainsError("No physics layer is named \"Nowhere\""));

    // A game names its layers at fixed indices: once, and never over another name.
    log.Clear();
    // The fixture's constructor has already named these; repeating the same name at the same index
    // is silent.
    NameTestLayers();
    EXPECT_TRUE(log.Lines().empty());
    // In turn: an index already named, a name already used elsewhere, an index out of range and an
    // empty name. Each is refused with one log line.
    for (auto [layer, name] : {std::pair{kGridLayer, "Ground"}, std::pair{20, "Grid"},
                               std::pair{40, "Far"}, std::pair{21, ""}}) {
        LayerMask::NameLayer(layer, name);
    }
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(LayerMask::LayerToName(kGridLayer), "Grid");
    EXPECT_EQ(LayerMask::LayerToName(20), "");

    const int extra = LayerMask::AddLayer("BodyTestExtra");
    ASSERT_GT(extra, kRewardLayer);
    // Adding a known name returns its existing index instead of taking another.
    EXPECT_EQ(LayerMask::AddLayer("BodyTestExtra"), extra);
    EXPECT_TRUE(LayerMask::GetMask({"BodyTestExtra"}).Contains(extra));
    EXPECT_FALSE(LayerMask::OfLayer(40).Contains(40));
    EXPECT_EQ(LayerMask::AddLayer(""), -1);

    // A ray on the new layer finds what sits on it.
    StaticBox("thing", {3, 0}, {1, 1}, extra);
    EXPECT_TRUE(world.Raycast({0, 0}, {1, 0}, 5, LayerMask::OfLayer(extra)));
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 5, ~LayerMask::OfLayer(extra)));
}

TEST_F(BodyTest, NonFiniteInputIsRefusedAndLogged) {
    Rigidbody2D* body = Bullet("bullet", {0, 0});
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body->SetVelocity({nan, 0});
    body->AddForce({0, nan}, ForceMode2D::Impulse);
    EXPECT_EQ(body->Velocity(), Vector2(0, 0));
    // The transform accepts the NaN; the refusal comes when physics reads it during the frames
    // below.
    body->transform()->SetPosition({nan, 0, 0});
    engine.StepFrames(10);
    EXPECT_TRUE(log.ContainsError("Physics ignores a non-finite velocity for \"bullet\""));
    EXPECT_TRUE(log.ContainsError("Physics ignores a non-finite force for \"bullet\""));
    // Ten frames meet the same bad position, but it is logged once rather than each time.
    EXPECT_EQ(log.Count("Physics ignores the non-finite position or rotation of \"bullet\""), 1);
    // The world keeps working and the body stays where it last was.
    EXPECT_EQ(body->Position(), Vector2(0, 0));
    // A finite position is followed again, so the refusal is not permanent.
    body->transform()->SetPosition({1, 1, 0});
    world.Step();
    EXPECT_EQ(body->Position(), Vector2(1, 1));
}
