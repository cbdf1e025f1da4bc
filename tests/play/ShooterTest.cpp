/*
 * Drives the player's gun against standing blocks and checks its rate, damage, aim, bullet flight
 * and the return of pooled objects. OnPlay loads the rate and damage from the upgrades and lets
 * the gun fire by itself as frames pass, and OnResult stops it, so tests that call Fire by hand go
 * through both first. Values that a power-up would change are written after OnPlay for the same
 * reason. A bullet ends on a block or in the collector above the field, and the checks of what the
 * pools have lent wait for that.
 */
#include "play/Shooter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "play/Bullet.h"
#include "play/ShootProjectiles.h"
#include "support/PlayerField.h"

namespace {

using engine::Vector3;

class ShooterTest : public playertest::PlayerField {
protected:
    void SetUp() override {
        PlayerField::SetUp();
        Game_Manager::IsPlaying = true;
        // Where the play controller puts it when play starts.
        collector->transform()->SetPosition({0, play->TopRightPoint().y + 2, 0});
        player->transform()->SetPosition(Centre(2, 0));
    }

    // The x the player stands on. The gun fires straight up unless it is turned, so a block placed
    // at this x is in its line.
    float LaneX() const { return Centre(2, 0).x; }

    // Runs until no bullet is in flight; false if one never came down.
    bool UntilNoBullets() {
        return engine.StepUntil([&] { return LiveBullets().empty(); }, 120);
    }

    // The gun on, with a rate so low that it fires once.
    void OneShot(bool fireball) {
        // OnPlay comes first because it sets the fire rate from the upgrades and would overwrite
        // the one below. At 0.001 shots a second the next shot is due 1000 s later.
        player->OnPlay();
        shooter->fireRate = 0.001f;
        shooter->isFireBall = fireball;
    }
};

TEST_F(ShooterTest, TheGunFiresAtTheUpgradedRateAndDamage) {
    struct Case {
        int rate, damage;
        std::optional<float> powerUpRate;  // as the double-rate power-up sets it
        float shotsPerSecond, bulletDamage;
        // 60 frames a second divided by the rate: 1.0 gives 60, 1.5 gives 40 and 3.0 gives 20.
        int framesBetweenShots;
    };
    const Case cases[] = {
        {0, 0, std::nullopt, 1.0f, 1.0f, 60},
        {5, 10, std::nullopt, 1.5f, 2.0f, 40},
        {5, 10, 3.0f, 3.0f, 2.0f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " damage " + std::to_string(c.damage));
        Block* block = StandingBlock(1000, {LaneX(), 5, 0});
        data->Rate = c.rate;
        data->Damage = c.damage;
        player->OnPlay();
        // In the power-up row shotsPerSecond is already the doubled 3.0, so straight after OnPlay
        // the gun must stand at half of it, 1.5.
        EXPECT_FLOAT_EQ(shooter->fireRate, c.shotsPerSecond * (c.powerUpRate ? 0.5f : 1.0f));
        if (c.powerUpRate) shooter->fireRate = *c.powerUpRate;
        EXPECT_FLOAT_EQ(shooter->damage, c.bulletDamage);

        std::vector<int> shotFrames;
        for (int frame = 0; frame < 150; ++frame) {
            engine.StepFrames(1);
            // isShooting holds only in a frame that fires, so the frames collected are the shots.
            // In 150 frames the three rows give 3, 4 and 8 of them.
            if (!shooter->isShooting) continue;
            shotFrames.push_back(frame);
            const std::vector<Bullet*> bullets = LiveBullets();
            ASSERT_FALSE(bullets.empty());
            EXPECT_FLOAT_EQ(bullets.back()->damage, c.bulletDamage);
        }
        ASSERT_GE(shotFrames.size(), 2u);
        EXPECT_EQ(shotFrames.front(), 0) << "the first shot comes at once";
        for (size_t i = 1; i < shotFrames.size(); ++i) {
            EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], c.framesBetweenShots) << "shot " << i;
        }
        // The gun is stopped and the bullets in flight land before HP is compared; otherwise some
        // shots would be counted without their damage. Eight shots of 2.0 leave 984 of 1000.
        player->OnResult();
        ASSERT_TRUE(UntilNoBullets());
        EXPECT_FLOAT_EQ(block->currentHP(), 1000 - c.bulletDamage * shotFrames.size());
        block->DestroyObj();
    }
}

TEST_F(ShooterTest, TheTutorialGunIgnoresTheUpgradesAndAimsToTheCameraView) {
    data->Rate = 5;
    data->Damage = 10;
    player->OnPlay();
    EXPECT_EQ(shooter->topPoint, play->TopRightPoint());
    player->OnResult();

    // Moves the camera's view away from the play area. Without this the two ways of finding the
    // top point could not be told apart.
    engine::Camera::Main()->transform()->SetPosition({0, 3, -10});
    player->OnPlayTutorial();
    // The stored upgrades would give 1.5 and 2.0, so 1 and 1 show that they were not used.
    EXPECT_FLOAT_EQ(shooter->fireRate, 1);
    EXPECT_FLOAT_EQ(shooter->damage, 1);
    EXPECT_FLOAT_EQ(shooter->topPoint.y,
                    engine::Camera::Main()->ViewportToWorldPoint({1, 0.98f, 0}).y);
    // The view is 16 units high and centred on y = 3, so it begins at -5, and 98% of its height is
    // at 10.68.
    EXPECT_FLOAT_EQ(shooter->topPoint.y, 3 - 8 + 16 * 0.98f);
    EXPECT_TRUE(shooter->allowAbility);
    EXPECT_TRUE(shooter->CanShoot);
}

TEST_F(ShooterTest, TheAimReachesHalfAUnitShortOfTheTopOfTheView) {
    player->OnPlay();
    const Vector3 at = player->transform()->Position();
    const float range = play->TopRightPoint().y - at.y - 0.5f;
    const Vector3 muzzle = shooter->gunTransform->Position();
    // The range is measured from the player's position but spent from the muzzle, so the aim ends
    // above the muzzle by the full range. The blocks are placed 0.05 to either side of that
    // height.
    const float reach = muzzle.y + range;
    // Half a block's height, to get from the wanted bottom edge to the centre at which a block is
    // placed.
    const float halfBlock = 0.56f;
    struct Case {
        const char* name;
        std::optional<float> blockBottom;
        bool onTarget;
    };
    const Case cases[] = {
        {"nothing ahead", std::nullopt, false},
        {"within range", reach - 0.05f, true},
        {"just beyond range", reach + 0.05f, false},
    };
    ShootProjectiles* aim = shooter->laser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block* block = nullptr;
        if (c.blockBottom) block = StandingBlock(1000, {LaneX(), *c.blockBottom + halfBlock, 0});
        // Makes the gun ready to fire in this very frame, so a missing shot is due to the aim and
        // not to the wait after the previous case.
        shooter->nextFireTime = engine::Time::GameTime();
        engine.StepFrames(1);
        EXPECT_FLOAT_EQ(shooter->maxDistance, range);
        EXPECT_EQ(shooter->isShooting, c.onTarget);
        EXPECT_EQ(aim->cursor->ActiveSelf(), c.onTarget);
        EXPECT_EQ(aim->line->GetPosition(0), muzzle);
        const Vector3 end = aim->line->GetPosition(1);
        if (c.onTarget) {
            EXPECT_NEAR(end.y, *c.blockBottom, 1e-3f);
            EXPECT_EQ(aim->cursor->transform()->Position(), end);
        } else {
            // From the shooter's own position, not the muzzle's.
            EXPECT_EQ(end, at + Vector3(0, range, 0));
            EXPECT_TRUE(LiveBullets().empty());
        }
        // The field is emptied before the next case, since a leftover bullet would break its check
        // that nothing was fired.
        ASSERT_TRUE(UntilNoBullets());
        if (block != nullptr) block->DestroyObj();
    }
}

TEST_F(ShooterTest, DoubleShotFiresTwoBulletsFromTheSideMuzzlesParallelToTheMainOne) {
    // Every muzzle turned its own way: the bullets still follow the main one.
    shooter->gunTransform->SetLocalRotation(-15);
    shooter->gun2Transform->SetLocalRotation(20);
    shooter->gun3Transform->SetLocalRotation(-40);
    const Vector3 up = shooter->gunTransform->Up();
    // Placed along the turned main muzzle's direction, because the gun fires only when its aim
    // meets something.
    StandingBlock(1000, shooter->gunTransform->Position() + up * 4);
    player->OnPlay();
    shooter->MultiPointShoot = true;
    engine.StepFrames(1);
    ASSERT_TRUE(shooter->isShooting);

    std::vector<Bullet*> bullets = LiveBullets();
    ASSERT_EQ(bullets.size(), 2u);
    // The left muzzle's bullet first.
    if (bullets[0]->transform()->Position().x > bullets[1]->transform()->Position().x) {
        std::swap(bullets[0], bullets[1]);
    }
    const Vector3 starts[] = {shooter->gun2Transform->Position(),
                              shooter->gun3Transform->Position()};
    ASSERT_LT(starts[0].x, starts[1].x);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const engine::Vector2 velocity = bullets[i]->rb->Velocity();
        // The speed is 30 units a second along the main muzzle's up. The side muzzles' own turns
        // of 20 and -40 degrees must not show.
        EXPECT_NEAR(velocity.x, up.x * 30, 1e-3f);
        EXPECT_NEAR(velocity.y, up.y * 30, 1e-3f);
        // Back along its path to the muzzle it left from.
        const Vector3 at = bullets[i]->transform()->Position();
        // The distance flown, found from the height gained, must also account for the shift in x.
        // At 15 degrees a rise of 0.97 goes with 0.26 to the side. A bullet from the wrong muzzle
        // would be off by the gap between them.
        const float along = (at.y - starts[i].y) / up.y;
        EXPECT_NEAR(at.x, starts[i].x + up.x * along, 1e-3f);
    }
}

TEST_F(ShooterTest, AFireballPassesThroughEveryBlockAndShowsOneImpact) {
    struct Case {
        bool fireball;
        float hpLeft[3];
    };
    const Case cases[] = {
        {false, {9, 10, 10}},
        {true, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fireball ? "fireball" : "normal");
        // The centres are 1.3 apart and a block is 1.12 high, so gaps of 0.18 separate them and a
        // bullet meets them one by one.
        Block* blocks[] = {StandingBlock(10, {LaneX(), 3, 0}),
                           StandingBlock(10, {LaneX(), 4.3f, 0}),
                           StandingBlock(10, {LaneX(), 5.6f, 0})};
        OneShot(c.fireball);
        engine.StepFrames(1);
        ASSERT_EQ(LiveBullets().size(), 1u);
        Bullet* bullet = LiveBullets().front();
        EXPECT_EQ(bullet->fireEffect.Get() != nullptr, c.fireball);
        if (c.fireball) {
            EXPECT_EQ(bullet->fireEffect->transform()->Parent(), bullet->transform());
        }

        int mostImpacts = 0;
        // The frame limit keeps a bullet that does not come down from holding the test forever.
        while (!LiveBullets().empty() && engine.Clock().frameCount < 10000) {
            engine.StepFrames(1);
            // The three hits lie 2.6 units apart at most, under 0.1 s of flight, while an impact
            // stays for half a second. One impact per hit would therefore be seen here as 3 at
            // once.
            mostImpacts = std::max(mostImpacts, Lent(pool->impactParticle));
            if (c.fireball && bullet->IsActiveAndEnabled()) {
                EXPECT_EQ(bullet->fireEffect->transform()->Position(),
                          bullet->transform()->Position())
                    << "the trail rides on the bullet";
            }
        }
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(blocks[i]->currentHP(), c.hpLeft[i]) << i;
        EXPECT_EQ(mostImpacts, 1);
        EXPECT_EQ(Lent(pool->FireTrail), 0) << "the trail went back with its bullet";
        engine.StepSeconds(0.5);
        EXPECT_EQ(Lent(pool->impactParticle), 0) << "the impact went back after half a second";
        player->OnResult();
        for (Block* block : blocks) block->DestroyObj();
    }
}

TEST_F(ShooterTest, WithTheImpactPoolAtItsLimitTheHitStillCounts) {
    std::vector<engine::GameObject*> taken;
    // Take gives null once the pool is at its limit, which ends the loop with every impact in the
    // test's hands.
    while (engine::GameObject* impact = engine.Pools().Take(pool->impactParticle.Get(), {})) {
        taken.push_back(impact);
    }
    ASSERT_EQ(taken.size(), 20u);
    Block* block = StandingBlock(10, {LaneX(), 4, 0});
    OneShot(false);
    ASSERT_TRUE(UntilNoBullets());
    EXPECT_FLOAT_EQ(block->currentHP(), 9);
    // The 20 taken above are still out and the hit could add none, yet the block lost its HP.
    EXPECT_EQ(Lent(pool->impactParticle), 20);
}

TEST_F(ShooterTest, BulletsNeverPassABlockBetweenTwoPhysicsSteps) {
    auto* bulletTemplate = pool->Bullet.Get();
    // The bullet is pushed by an impulse, so its speed is the force divided by its mass. The
    // values are read from the templates, so a change to a prefab is tested too.
    const float speed =
        shooter->fireForce / bulletTemplate->GetComponent<engine::Rigidbody2D>()->mass;
    const float bulletDepth = 2 * bulletTemplate->GetComponent<engine::CircleCollider2D>()->radius;
    const float blockDepth = pool->Block->GetComponent<engine::BoxCollider2D>()->size.y;
    const float perStep = speed * engine::PhysicsWorld::kFixedStep;
    EXPECT_LT(speed, engine::PhysicsWorld::SafeCrossingSpeed(blockDepth, bulletDepth));

    // The block at every height across one step's travel, so that the steps fall on every part
    // of it; each bullet must be seen.
    Block* block = StandingBlock(100000, {LaneX(), 4, 0});
    // OnPlay readies the gun and OnResult stops its own firing, leaving the Fire calls below as
    // the only shots.
    player->OnPlay();
    player->OnResult();
    const int trials = 30;
    for (int i = 0; i < trials; ++i) {
        SCOPED_TRACE(i);
        // Each trial lifts the block by a thirtieth of one step's travel; trial 15 has it half a
        // step higher. A height at which a bullet could slip between two steps would show as a
        // missing hit.
        block->transform()->SetPosition({LaneX(), 4 + perStep * i / trials, 0});
        const float before = block->currentHP();
        shooter->Fire(shooter->gunTransform.Get());
        ASSERT_TRUE(UntilNoBullets());
        EXPECT_FLOAT_EQ(block->currentHP(), before - shooter->damage);
    }
}

TEST_F(ShooterTest, TheCollectorTakesBackStrayBulletsAndTheirTrails) {
    player->OnPlay();
    player->OnResult();
    shooter->isFireBall = true;
    shooter->Fire(shooter->gunTransform.Get());
    // The flag counts at the moment of Fire, so the first bullet keeps its trail and the second
    // goes out without one.
    shooter->isFireBall = false;
    shooter->Fire(shooter->gun2Transform.Get());
    // Something else that flies into the collector is left alone.
    engine::GameObject* stray = MakeObject("Stray");
    stray->transform()->SetPosition({-2, 2, 0});
    auto* body = stray->AddComponent<engine::Rigidbody2D>();
    // No gravity, so the stray flies straight up through the collector instead of falling back
    // before it gets there.
    body->gravityScale = 0;
    auto* area = stray->AddComponent<engine::CircleCollider2D>();
    area->radius = 0.2f;
    area->isTrigger = true;
    body->AddForce({0, 30}, engine::ForceMode2D::Impulse);

    ASSERT_EQ(LiveBullets().size(), 2u);
    const float collectorTop = collector->transform()->Position().y + 1;
    float highest = 0;
    // Runs until the stray is a full unit past the collector's top, by which time the bullets must
    // have been taken. The frame limit ends the loop if the stray is stopped.
    while (stray->transform()->Position().y < collectorTop + 1 && engine.Clock().frameCount < 200) {
        engine.StepFrames(1);
        for (Bullet* bullet : LiveBullets()) {
            highest = std::max(highest, bullet->transform()->Position().y);
        }
    }
    EXPECT_TRUE(LiveBullets().empty());
    EXPECT_LT(highest, collectorTop);
    EXPECT_EQ(Lent(pool->Bullet), 0);
    EXPECT_EQ(Lent(pool->FireTrail), 0);
    EXPECT_TRUE(stray->ActiveSelf());
    EXPECT_GT(stray->transform()->Position().y, collectorTop);
}

TEST_F(ShooterTest, AReusedBulletLeavesTheTrailOfItsEarlierUseAlone) {
    player->OnPlay();
    player->OnResult();
    engine::Transform* gun = shooter->gunTransform.Get();

    // A fireball that reached the collector, then the same bullet as a normal one.
    shooter->isFireBall = true;
    shooter->Fire(gun);
    Bullet* first = LiveBullets().front();
    // Kept to recognise the same trail object later, when another bullet carries it.
    engine::GameObject* trail = first->fireEffect.Get();
    ASSERT_TRUE(UntilNoBullets());
    shooter->isFireBall = false;
    shooter->Fire(gun);
    ASSERT_EQ(LiveBullets().front(), first) << "the pool lends the last bullet returned";
    EXPECT_EQ(first->fireEffect.Get(), nullptr);
    // The trail now rides on another fireball, while the normal bullet hits a block.
    shooter->isFireBall = true;
    shooter->Fire(shooter->gun2Transform.Get());
    Bullet* second = nullptr;
    for (Bullet* bullet : LiveBullets()) {
        if (bullet != first) second = bullet;
    }
    ASSERT_NE(second, nullptr);
    // The pool has lent the same trail again, so a reference left in the first bullet would point
    // at something that now belongs to the second.
    ASSERT_EQ(second->fireEffect.Get(), trail);
    StandingBlock(10, {LaneX(), 4, 0});
    ASSERT_TRUE(engine.StepUntil([&] { return !first->IsActiveAndEnabled(); }, 60));
    EXPECT_TRUE(second->IsActiveAndEnabled());
    // The first bullet's despawn must give back only what it holds itself. Returning the old trail
    // here would strip it from a fireball still in flight.
    EXPECT_TRUE(trail->ActiveInHierarchy());
    EXPECT_EQ(trail->transform()->Parent(), second->transform());
    ASSERT_TRUE(UntilNoBullets());

    // A fireball put back by other means than its despawn: its next use gives the trail back.
    shooter->Fire(gun);
    // isFireBall is still on from above, so this bullet has a trail.
    Bullet* third = LiveBullets().front();
    engine::GameObject* kept = third->fireEffect.Get();
    ASSERT_NE(kept, nullptr);
    // Going straight to the pool skips the bullet's despawn, so the trail stays lent until the
    // bullet is fired again and clears it.
    engine.Pools().Return(third->gameObject());
    EXPECT_EQ(Lent(pool->FireTrail), 1);
    shooter->isFireBall = false;
    shooter->Fire(gun);
    EXPECT_EQ(LiveBullets().front(), third);
    EXPECT_EQ(third->fireEffect.Get(), nullptr);
    EXPECT_EQ(Lent(pool->FireTrail), 0);
}

TEST_F(ShooterTest, ABadFireRateHoldsTheFireWithOneError) {
    engine::LogCapture log;
    StandingBlock(1000, {LaneX(), 5, 0});
    player->OnPlay();
    for (const float rate : {0.0f, -2.0f}) {
        SCOPED_TRACE(rate);
        // No frame runs between OnPlay and the first bad rate, so no shot gets out at the good
        // one.
        shooter->fireRate = rate;
        engine.StepSeconds(0.5);
        EXPECT_TRUE(LiveBullets().empty());
        EXPECT_TRUE(shooter->laser()->cursor->ActiveSelf()) << "still aiming";
    }
    // Both bad rates lasted many frames, yet one line is logged, for the 0 that came first; the -2
    // adds none.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsError("The gun's fire rate must be above 0, not 0"));
    // A good rate is enough for the gun to fire in the next frame, without a new OnPlay.
    shooter->fireRate = 2;
    engine.StepFrames(1);
    EXPECT_TRUE(shooter->isShooting);
}

}  // namespace
