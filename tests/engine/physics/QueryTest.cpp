#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using enginetest::PhysicsTest;
using namespace enginetest::physicslayers;

namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* collider : colliders) names.push_back(collider->gameObject()->name);
    return names;
}

std::string NameOf(const RaycastHit2D& hit) {
    return hit ? hit.collider->gameObject()->name : "none";
}

}  // namespace

class QueryTest : public PhysicsTest {
protected:
    CircleCollider2D* StaticCircle(const std::string& name, Vector2 position, float radius,
                                   int layer = kBlockLayer) {
        GameObject* object = Place(name, position, layer);
        auto* circle = object->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = true;
        return circle;
    }
};

TEST_F(QueryTest, ARayFindsTheFirstColliderOnItsMaskTriggerAreasIncluded) {
    // Along +x: a query-only obstacle on "Grid", a block's trigger area, a solid box on
    // "Default", the piece's area on "Player".
    StaticBox("obstacle", {2, 0}, {1, 1}, kGridLayer)->queryOnly = true;
    StaticBox("block", {4, 0}, {1, 1}, kBlockLayer, true);
    StaticBox("wall", {6, 0}, {1, 1}, LayerMask::kDefault);
    StaticBox("piece", {8, 0}, {1, 1}, kPlayerLayer, true);
    struct Case {
        LayerMask mask;
        const char* name;
        float distance;
    };
    const Case cases[] = {
        {LayerMask::Everything(), "obstacle", 1.5f},
        {LayerMask::GetMask({"Grid"}), "obstacle", 1.5f},
        // Passes through the obstacle of another layer.
        {LayerMask::GetMask({"Block"}), "block", 3.5f},
        {LayerMask::GetMask({"Block", "Default"}), "block", 3.5f},
        {LayerMask::GetMask({"Default"}), "wall", 5.5f},
        {LayerMask::GetMask({"Player"}), "piece", 7.5f},
        {LayerMask::GetMask({"Reward"}), "none", 0},
        {LayerMask::Nothing(), "none", 0},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = world.Raycast({0, 0}, {1, 0}, 10, c.mask);
        EXPECT_EQ(NameOf(hit), c.name) << c.mask.value;
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-5);
        EXPECT_NEAR(hit.point.y, 0, 1e-5);
        EXPECT_NEAR(hit.normal.x, -1, 1e-5);
        EXPECT_NEAR(hit.fraction, c.distance / 10, 1e-6);
    }
    // The same through the facade, with an unnormalised direction.
    const RaycastHit2D viaFacade =
        Physics2D::Raycast({0, 0}, {5, 0}, 10, LayerMask::GetMask({"Default"}));
    EXPECT_EQ(NameOf(viaFacade), "wall");
    EXPECT_NEAR(viaFacade.distance, 5.5f, 1e-5);
    // Too short to reach the first shape.
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 1.4f));
}

TEST_F(QueryTest, ARayDoesNotReportTheShapeItStartsIn) {
    StaticBox("around", {0, 0}, {2, 2}, kBlockLayer, true);
    StaticCircle("ring", {0, 5}, 1.5f);
    StaticBox("beyond", {0, 9}, {1, 1}, kBlockLayer, true);
    // From the box's centre: the box is passed, the circle is next.
    RaycastHit2D hit = world.Raycast({0, 0}, {0, 1}, 20);
    EXPECT_EQ(NameOf(hit), "ring");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4);
    // From inside the circle: the circle is passed too.
    hit = world.Raycast({0, 5}, {0, 1}, 20);
    EXPECT_EQ(NameOf(hit), "beyond");
    EXPECT_NEAR(hit.point.y, 8.5f, 1e-4);
    // Back down from inside the circle: the box is found from outside.
    hit = world.Raycast({0, 5}, {0, -1}, 20);
    EXPECT_EQ(NameOf(hit), "around");
    EXPECT_NEAR(hit.point.y, 1, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5);
}

TEST_F(QueryTest, DegenerateRaysHitNothing) {
    StaticBox("close", {0.6f, 0}, {1, 1}, kBlockLayer);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector2 origin;
        Vector2 direction;
        float distance;
    };
    for (const Case& c :
         {Case{{0, 0}, {1, 0}, 0}, Case{{0, 0}, {1, 0}, -5}, Case{{0, 0}, {0, 0}, 10},
          Case{{0, 0}, {nan, 0}, 10}, Case{{nan, 0}, {1, 0}, 10}, Case{{0, 0}, {1, 0}, nan}}) {
        EXPECT_FALSE(world.Raycast(c.origin, c.direction, c.distance))
            << c.origin.x << " " << c.direction.x << " " << c.distance;
    }
    // An endless ray is cut to the longest one and still finds what is ahead.
    EXPECT_EQ(NameOf(world.Raycast({0, 0}, {1, 0}, std::numeric_limits<float>::infinity())),
              "close");
}

TEST_F(QueryTest, ACircleFindsExactlyWhatItTouchesEachOnce) {
    // A lattice of small boxes and circles; the answer is worked out by hand from the shapes.
    struct Shape {
        std::string name;
        Vector2 centre;
        bool box;
    };
    std::vector<Shape> shapes;
    for (int ix = -4; ix <= 4; ++ix) {
        for (int iy = -4; iy <= 4; ++iy) {
            const bool box = (ix + iy) % 2 == 0;
            const std::string name = std::to_string(ix) + "," + std::to_string(iy);
            const Vector2 centre(static_cast<float>(ix), static_cast<float>(iy));
            if (box) {
                StaticBox(name, centre, {0.4f, 0.4f}, kBlockLayer, true);
            } else {
                StaticCircle(name, centre, 0.2f);
            }
            shapes.push_back({name, centre, box});
        }
    }
    // Another layer at the same places is never reported.
    StaticBox("other-layer", {0, 0}, {1, 1}, kRewardLayer, true);

    struct Query {
        Vector2 centre;
        float radius;
    };
    for (const Query& q :
         {Query{{0.3f, -0.2f}, 2.1f}, Query{{0, 0}, 0.05f}, Query{{0.5f, 0.5f}, 0.5f},
          Query{{-3.7f, 3.9f}, 1.3f}, Query{{10, 10}, 1}}) {
        std::set<std::string> expected;
        for (const Shape& s : shapes) {
            float distance;
            if (s.box) {
                const float dx = std::max(std::fabs(q.centre.x - s.centre.x) - 0.2f, 0.0f);
                const float dy = std::max(std::fabs(q.centre.y - s.centre.y) - 0.2f, 0.0f);
                distance = std::sqrt(dx * dx + dy * dy);
            } else {
                distance = std::max(Vector2::Distance(q.centre, s.centre) - 0.2f, 0.0f);
            }
            if (distance <= q.radius) expected.insert(s.name);
        }
        const std::vector<Collider*> found =
            world.OverlapCircleAll(q.centre, q.radius, LayerMask::GetMask({"Block"}));
        const std::vector<std::string> names = Names(found);
        const std::set<std::string> unique(names.begin(), names.end());
        EXPECT_EQ(unique.size(), names.size()) << "a collider listed twice";
        EXPECT_EQ(unique, expected) << q.centre.x << "," << q.centre.y << " r " << q.radius;
        // Listed in creation order.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [](Collider* a, Collider* b) {
            return a->Sequence() < b->Sequence();
        }));
    }
}

TEST_F(QueryTest, OverlapsMeasureTheRealShapesAtTheirEdges) {
    // Box2D pads its polygons by 0.01 for the solver; a query must not see that skin.
    struct Case {
        float gap;
        bool found;
    };
    float row = 0;
    for (const Case& c : {Case{0.005f, false}, Case{-0.005f, true}, Case{0.05f, false}}) {
        row += 10;
        const std::string tag = std::to_string(c.gap);
        StaticBox("box" + tag, {0, row}, {1, 1}, kBlockLayer, true);
        StaticCircle("circle" + tag, {5, row}, 0.5f);
        // Circle query right of the box, its edge `gap` away from the box's face.
        const auto nearBox = world.OverlapCircleAll({0.5f + 0.25f + c.gap, row}, 0.25f);
        EXPECT_EQ(!nearBox.empty(), c.found) << tag;
        // Box query left of the circle.
        const auto nearCircle =
            world.OverlapBoxAll({5 - 0.5f - 0.25f - c.gap, row}, {0.5f, 0.5f}, 0);
        EXPECT_EQ(!nearCircle.empty(), c.found) << tag;
    }
}

TEST_F(QueryTest, ABoxFindsWhatItsTurnedShapeCovers) {
    struct Probe {
        const char* name;
        Vector2 at;
    };
    const Probe probes[] = {{"on-diagonal", {1, 1}},
                            {"far-on-diagonal", {1.35f, 1.35f}},
                            {"past-the-end", {1.5f, 1.5f}},
                            {"other-diagonal", {1, -1}},
                            {"centre", {0, 0}},
                            {"on-x-axis", {1.5f, 0}}};
    for (const Probe& p : probes) StaticCircle(p.name, p.at, 0.1f);
    // 4 long and 0.5 high, turned 45 degrees: it covers the rising diagonal to 2 units out.
    EXPECT_EQ(Names(world.OverlapBoxAll({0, 0}, {4, 0.5f}, 45)),
              (std::vector<std::string>{"on-diagonal", "far-on-diagonal", "centre"}));
    EXPECT_EQ(Names(world.OverlapBoxAll({0, 0}, {4, 0.5f}, 0)),
              (std::vector<std::string>{"centre", "on-x-axis"}));
    EXPECT_EQ(Names(world.OverlapBoxAll({0, 0}, {4, 0.5f}, -45)),
              (std::vector<std::string>{"other-diagonal", "centre"}));
    // The clearing box near the finish line: the view's width, 6 high.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 4}, {9, 6}, 0, LayerMask::GetMask({"Block"}))),
              (std::vector<std::string>{"on-diagonal", "far-on-diagonal", "past-the-end"}));
    EXPECT_TRUE(world.OverlapBoxAll({0, 0}, {-1, 1}, 0).empty());
    EXPECT_TRUE(world.OverlapCircleAll({0, 0}, -1).empty());
}

TEST_F(QueryTest, AColliderWithoutABodyIsFoundWhereItsParentTookIt) {
    GameObject* container = Place("container", {0, 0}, LayerMask::kDefault);
    GameObject* pickup = Place("pickup", {0, 0}, kRewardLayer, container->transform());
    pickup->transform()->SetLocalPosition({1, 0, 0});
    auto* circle = pickup->AddComponent<CircleCollider2D>();
    circle->radius = 0.2f;
    circle->isTrigger = true;
    const LayerMask rewards = LayerMask::GetMask({"Reward"});
    EXPECT_EQ(world.OverlapCircleAll({1, 0}, 0.1f, rewards).size(), 1u);

    // Moved, turned and grown by the parent, without a step in between.
    container->transform()->SetPosition({5, 3, 0});
    container->transform()->SetRotation(90);
    container->transform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(world.OverlapCircleAll({1, 0}, 0.1f, rewards).empty());
    const std::vector<Collider*> found = world.OverlapCircleAll({5, 5}, 0.05f, rewards);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], circle);
    // Scale 2: radius 0.4 now, so a ray from below meets it at y = 4.6.
    const RaycastHit2D hit = world.Raycast({5, 0}, {0, 1}, 10, rewards);
    EXPECT_EQ(hit.collider, circle);
    EXPECT_NEAR(hit.point.y, 4.6f, 1e-4);

    // A body's transform set directly is where queries find it too.
    Rigidbody2D* bullet = Bullet("bullet", {0, -5});
    bullet->transform()->SetPosition({-7, 2, 0});
    EXPECT_EQ(Names(world.OverlapCircleAll({-7, 2}, 0.01f)), (std::vector<std::string>{"bullet"}));
}

TEST_F(QueryTest, ResultsAreSnapshotsSafeUnderDeactivationAndNestedQueries) {
    std::vector<GameObject*> blocks;
    for (const char* name : {"b0", "b1", "b2", "b3", "b4"}) {
        const auto x = static_cast<float>(blocks.size());
        blocks.push_back(StaticCircle(name, {x, 0}, 0.3f)->gameObject());
    }
    const std::vector<Collider*> all = world.OverlapCircleAll({2, 0}, 3);
    ASSERT_EQ(all.size(), 5u);
    std::vector<std::string> visited;
    for (Collider* collider : all) {
        visited.push_back(collider->gameObject()->name);
        if (!collider->IsActiveAndEnabled()) continue;
        // A chained bomb: switches neighbours off and asks again from inside the loop.
        for (Collider* near :
             world.OverlapCircleAll(collider->transform()->Position().XY(), 1.2f)) {
            if (near != collider) near->gameObject()->SetActive(false);
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"b0", "b1", "b2", "b3", "b4"}));
    // Deactivation leaves queries at once.
    EXPECT_EQ(Names(world.OverlapCircleAll({2, 0}, 3)),
              (std::vector<std::string>{"b0", "b2", "b4"}));
    blocks[3]->SetActive(true);
    blocks[0]->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Names(world.OverlapCircleAll({2, 0}, 3)),
              (std::vector<std::string>{"b2", "b3", "b4"}));
    EXPECT_EQ(NameOf(world.Raycast({-5, 0}, {1, 0}, 20)), "b2");

    // The buffer form reuses the caller's vector.
    std::vector<Collider*> buffer;
    buffer.reserve(8);
    const auto* storage = buffer.data();
    EXPECT_EQ(world.OverlapCircle({3, 0}, 0.5f, LayerMask::Everything(), buffer), 1);
    EXPECT_EQ(buffer.data(), storage);
}
