#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using enginetest::PhysicsTest;
using namespace enginetest::physicslayers;
using enginetest::TriggerLog;
using Entries = std::vector<std::string>;

namespace {

constexpr float kBulletRadius = 0.15f;
constexpr float kThinnestBlock = 0.5f;

}  // namespace

class TriggerTest : public PhysicsTest {
protected:
    // The player's piece: dynamic, no gravity, never asleep, moved by its position.
    Rigidbody2D* Piece(Vector2 position) {
        GameObject* object = Place("piece", position, kPlayerLayer);
        auto* body = object->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        body->neverSleep = true;
        auto* circle = object->AddComponent<CircleCollider2D>();
        circle->radius = 0.4f;
        circle->isTrigger = true;
        object->AddComponent<TriggerLog>(&hits);
        return body;
    }

    void Fire(Rigidbody2D* bullet, Vector2 impulse) {
        bullet->Sleep();
        bullet->AddForce(impulse, ForceMode2D::Impulse);
    }
};

TEST_F(TriggerTest, ABulletThroughThreeMovingBlocksNotifiesEachPairOnceOnBothSides) {
    GameObject* blocks[] = {Block("block1", {0, 3}), Block("block2", {0, 5}),
                            Block("block3", {0, 7})};
    // Blocks come down by tweens, as the spawners move them.
    for (GameObject* block : blocks) {
        Tweens::MoveY(block->transform(), block->transform()->Position().y - 1.5f, 1.0f);
    }
    Rigidbody2D* bullet = Bullet("bullet", {0, 0});
    Fire(bullet, {0, 30});
    engine.StepSeconds(1.0);

    EXPECT_EQ(hits, (Entries{"block1<bullet", "bullet<block1", "block2<bullet", "bullet<block2",
                             "block3<bullet", "bullet<block3"}));
    // Trigger areas never push: the bullet flew on at its full speed.
    EXPECT_FLOAT_EQ(bullet->Velocity().y, 30);
    EXPECT_NEAR(bullet->transform()->Position().y, 30, 1e-3);
}

TEST_F(TriggerTest, BulletsBelowTheSafeSpeedNeverPassABlockUnseen) {
    // The thinnest block against the game's bullet: 0.8 units of overlap, 40 units a second.
    const float safe = PhysicsWorld::SafeCrossingSpeed(kThinnestBlock, 2 * kBulletRadius);
    ASSERT_FLOAT_EQ(safe, 40);
    struct Case {
        float speed;
        bool mustSeeAll;
    };
    const Case cases[] = {{5, true}, {18, true}, {30, true}, {39.5f, true}, {70, false}};
    constexpr int kOffsets = 41;
    int column = 0;
    struct Shot {
        std::string name;
        float speed;
        bool mustSee;
    };
    std::vector<Shot> shots;
    for (const Case& c : cases) {
        for (int i = 0; i < kOffsets; ++i) {
            // Start heights spread over more than one step of travel, at every frame phase.
            const float offset = 1.6f * static_cast<float>(i) / (kOffsets - 1);
            const float x = 3.0f * static_cast<float>(column++);
            const std::string id = std::to_string(column);
            Block("k" + id, {x, 6}, {1.0f, kThinnestBlock});
            Rigidbody2D* bullet = Bullet("b" + id, {x, offset}, kBulletRadius);
            Fire(bullet, {0, c.speed});
            shots.push_back({id, c.speed, c.mustSeeAll});
        }
    }
    engine.StepSeconds(2.0);

    int missedFast = 0;
    for (const Shot& shot : shots) {
        const int seen = Count("b" + shot.name + "<k" + shot.name);
        if (shot.mustSee) {
            EXPECT_EQ(seen, 1) << "speed " << shot.speed << ", shot " << shot.name;
            EXPECT_EQ(Count("k" + shot.name + "<b" + shot.name), 1);
        } else {
            EXPECT_LE(seen, 1);
            missedFast += seen == 0;
        }
    }
    // Above the limit some phases jump the block: the limit is real, not a formality.
    EXPECT_GT(missedFast, 0);
}

TEST_F(TriggerTest, ADisabledTriggerIsSilentAndEnablingItAgainGivesAFreshEnter) {
    Piece({0, 0});
    GameObject* block = Block("block", {0, 0.2f});
    auto* area = block->GetComponent<BoxCollider2D>();
    area->SetEnabled(false);
    engine.StepSeconds(0.5);
    EXPECT_TRUE(hits.empty());

    area->SetEnabled(true);
    engine.StepSeconds(0.5);
    EXPECT_EQ(hits, (Entries{"block<piece", "piece<block"}));

    // Still overlapping all along: only leaving the world and coming back begins anew.
    area->SetEnabled(false);
    area->SetEnabled(true);
    engine.StepSeconds(0.5);
    EXPECT_EQ(Count("piece<block"), 2);

    block->SetActive(false);
    engine.StepSeconds(0.2);
    block->SetActive(true);
    engine.StepSeconds(0.2);
    EXPECT_EQ(Count("piece<block"), 3);
    EXPECT_EQ(Count("block<piece"), 3);
}

TEST_F(TriggerTest, ANotificationIsDroppedWhenAnEarlierOneSwitchedItsColliderOff) {
    enum class Reaction {
        DeactivateSelf,
        DisableOwnCollider,
        DisableTheOtherBlock,
        ToggleTheOther
    };
    for (Reaction reaction : {Reaction::DeactivateSelf, Reaction::DisableOwnCollider,
                              Reaction::DisableTheOtherBlock, Reaction::ToggleTheOther}) {
        hits.clear();
        const std::string tag = std::to_string(static_cast<int>(reaction));
        const float x = 10.0f * static_cast<float>(reaction);
        GameObject* first = Block("a" + tag, {x, 0});
        GameObject* second = Block("b" + tag, {x, 0.1f});
        // Spawned where both blocks already are: both contacts begin in the same step.
        Rigidbody2D* bullet = Bullet("bullet" + tag, {x, 0});
        bool toggled = false;
        bullet->gameObject()->GetComponent<TriggerLog>()->onEnter = [&, reaction](Collider& other) {
            GameObject* rest = other.gameObject() == first ? second : first;
            auto* restArea = rest->GetComponent<BoxCollider2D>();
            switch (reaction) {
                case Reaction::DeactivateSelf:
                    bullet->gameObject()->SetActive(false);
                    break;
                case Reaction::DisableOwnCollider:
                    bullet->gameObject()->GetComponent<CircleCollider2D>()->SetEnabled(false);
                    break;
                case Reaction::DisableTheOtherBlock:
                    restArea->SetEnabled(false);
                    break;
                case Reaction::ToggleTheOther:
                    // Off and on again: the contact queued from before is stale all the same.
                    if (toggled) break;
                    toggled = true;
                    restArea->SetEnabled(false);
                    restArea->SetEnabled(true);
                    break;
            }
        };
        world.Step();

        std::vector<std::string> bulletSide;
        for (const std::string& entry : hits) {
            if (entry.rfind("bullet", 0) == 0) bulletSide.push_back(entry);
        }
        // Exactly one object hit; the block whose contact was dropped never hears of it.
        ASSERT_EQ(bulletSide.size(), 1u) << tag;
        const std::string hit = bulletSide[0].substr(bulletSide[0].find('<') + 1);
        const std::string missed = hit == "a" + tag ? "b" + tag : "a" + tag;
        EXPECT_EQ(Count(missed + "<bullet" + tag), 0) << tag;
        EXPECT_LE(hits.size(), 2u) << tag;

        // Only the block that came back begins a fresh contact in the next step.
        world.Step();
        const int fresh = reaction == Reaction::ToggleTheOther ? 1 : 0;
        EXPECT_EQ(Count("bullet" + tag + "<" + missed), fresh) << tag;
        EXPECT_EQ(Count(missed + "<bullet" + tag), fresh) << tag;
    }
}

TEST_F(TriggerTest, StepsFollowGameTimeAndStopWhileTheTimeScaleIsZero) {
    struct Case {
        float scale;
        int frames;
        int steps;
    };
    Rigidbody2D* bullet = Bullet("bullet", {0, 0});
    for (const Case& c : {Case{1, 60, 50}, Case{1, 6, 5}, Case{0.5f, 60, 25}, Case{0, 120, 0},
                          Case{2, 60, 100}, Case{1, 600, 500}}) {
        Time::SetTimeScale(c.scale);
        engine.StepFrames(1);  // the new scale applies from the next frame
        const int64_t before = world.StepCount();
        bullet->SetVelocity({1, 0});
        const float x = bullet->transform()->Position().x;
        engine.StepFrames(c.frames);
        EXPECT_EQ(world.StepCount() - before, c.steps) << "scale " << c.scale;
        EXPECT_NEAR(bullet->transform()->Position().x - x, c.steps * PhysicsWorld::kFixedStep, 1e-3)
            << "scale " << c.scale;
    }
}

TEST_F(TriggerTest, AKinematicBlockMovedByATweenReachesARestingPiece) {
    Piece({0, 0});
    GameObject* block = Block("block", {0, 5}, {1.1f, 1.1f});
    Tweens::MoveY(block->transform(), 0, 2.0f);
    engine.StepSeconds(1.0);
    EXPECT_TRUE(hits.empty());
    engine.StepSeconds(1.5);
    EXPECT_EQ(hits, (Entries{"block<piece", "piece<block"}));
}

TEST_F(TriggerTest, PickupsWithoutBodiesUnderAMovingContainerReachTheNeverSleepingPiece) {
    Rigidbody2D* piece = Piece({0, 0});
    // Long enough at rest for an ordinary body to have fallen asleep.
    engine.StepSeconds(2.0);
    ASSERT_TRUE(piece->IsAwake());

    GameObject* container = Place("container", {0, 4}, LayerMask::kDefault);
    for (int i = 0; i < 3; ++i) {
        GameObject* pickup =
            Place("pickup" + std::to_string(i), {0, 0}, kRewardLayer, container->transform());
        pickup->transform()->SetLocalPosition({static_cast<float>(i) * 2.0f, 0, 0});
        auto* circle = pickup->AddComponent<CircleCollider2D>();
        circle->radius = 0.3f;
        circle->isTrigger = true;
        pickup->AddComponent<TriggerLog>(&hits);
    }
    Tweens::MoveY(container->transform(), -4, 2.0f);
    engine.StepSeconds(2.5);
    // Only the pickup in the piece's column touched it.
    EXPECT_EQ(Count("piece<pickup0"), 1);
    EXPECT_EQ(Count("pickup0<piece"), 1);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(TriggerTest, QueryOnlyObstaclesMakeNoContacts) {
    // A trigger obstacle that is for queries only: a bullet flies through it unseen.
    BoxCollider2D* ghost = StaticBox("ghost", {0, 3}, {2, 0.5f}, kGridLayer, true);
    ghost->queryOnly = true;
    ghost->gameObject()->AddComponent<TriggerLog>(&hits);
    Rigidbody2D* bullet = Bullet("bullet", {0, 0});
    Fire(bullet, {0, 20});
    engine.StepSeconds(0.5);
    EXPECT_TRUE(hits.empty());

    // Solid shapes: a falling box lands on a solid floor and passes through a query-only one.
    struct Case {
        bool queryOnly;
        bool lands;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        const float x = c.queryOnly ? 20.0f : 30.0f;
        BoxCollider2D* floor = StaticBox("floor", {x, 0}, {4, 1});
        floor->queryOnly = c.queryOnly;
        GameObject* crate = Place("crate", {x, 2}, LayerMask::kDefault);
        crate->AddComponent<Rigidbody2D>();
        crate->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        engine.StepSeconds(1.5);
        const float y = crate->transform()->Position().y;
        if (c.lands) {
            EXPECT_NEAR(y, 0.75f, 0.05f);
        } else {
            EXPECT_LT(y, -2.0f);
        }
    }
}
