/*
 * Checks a particle effect by stepping the engine a known number of frames and comparing counts,
 * ages, positions and gathered draw items with values worked out by hand. MakeBurst removes the
 * randomness and starts the component; a test then adjusts the public settings, calls Play and
 * steps on. The expected numbers rest on 60 frames to the second, so 30 frames are half a
 * particle's life of one second. The last two tests turn to randomness: effects must leave the
 * global stream alone, yet repeat exactly from the same seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderFixture.h"

using namespace engine;
using rendertest::RenderTest;

// An icon id as a game would name one: only its id travels through the particles.
constexpr IconKind kSomeIcon{5};

class ParticleBurstTest : public RenderTest {
protected:
    // With direction and spread at zero each particle flies along +x at 3 units a second. Settings
    // a test changes afterwards must be in place before Play to shape the first burst.
    ParticleBurst* MakeBurst(Vector3 at = {}) {
        GameObject* object = MakeObject("fx");
        object->transform()->SetPosition(at);
        auto* burst = object->AddComponent<ParticleBurst>();
        // One speed, one direction, one lifetime: the flight can be worked out exactly.
        burst->speedMin = burst->speedMax = 3;
        burst->direction = 0;
        burst->spread = 0;
        burst->lifetimeMin = burst->lifetimeMax = 1;
        burst->gravity = 0;
        burst->burstCount = 5;
        engine.StepFrames(1);  // started, so its per-frame call runs from the next frame
        return burst;
    }
};

// After 30 frames x is 1 + 1.5 = 2.5 and y is 2 - 0.775 = 1.225. The textbook g t^2 / 2 would give
// 1.25, well outside the tolerance, so the order of integration is pinned too.
TEST_F(ParticleBurstTest, FlightFollowsSpeedAndGravityOnGameTime) {
    ParticleBurst* burst = MakeBurst({1, 2, 0});
    burst->gravity = 6;
    burst->Play();
    ASSERT_EQ(burst->ParticleCount(), 5);
    engine.StepFrames(30);
    const float t = 30.0f / 60.0f;
    const float dt = 1.0f / 60.0f;
    for (const auto& p : burst->Particles()) {
        EXPECT_NEAR(p.position.x, 1 + 3 * t, 1e-4f);
        // Velocity first, then position, every step: y falls by g dt^2 n(n + 1) / 2.
        EXPECT_NEAR(p.position.y, 2 - 6 * dt * dt * 30 * 31 / 2, 1e-4f);
        EXPECT_NEAR(p.age, t, 1e-5f);
    }
    Time::SetTimeScale(0);
    engine.StepFrames(30);
    EXPECT_NEAR(burst->Particles()[0].age, t, 1e-5f) << "a paused game pauses its effects";
    burst->useRealTime = true;
    // Thirty more frames bring the age to about 1; the 31st carries it past the lifetime whatever
    // the rounding.
    engine.StepFrames(31);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
}

// The ten loops cover 30 frames, half of the one-second life, so nothing dies and the count must
// end exactly at the cap. The second Play already has room for only 3 of its 5.
TEST_F(ParticleBurstTest, CapBoundsTheParticlesWithoutGrowing) {
    ParticleBurst* burst = MakeBurst();
    burst->maxParticles = 8;
    burst->burstCount = 5;
    burst->Play();
    const size_t capacity = burst->Particles().capacity();
    EXPECT_GE(capacity, 8u);
    for (int i = 0; i < 10; ++i) {
        burst->Play();
        engine.StepFrames(3);
        EXPECT_LE(burst->ParticleCount(), 8);
    }
    EXPECT_EQ(burst->ParticleCount(), 8);
    EXPECT_EQ(burst->Particles().capacity(), capacity);
}

// With no initial burst only the rate counts: 60 a second for 0.5 s gives 30, with one to spare
// for frame rounding. The life of 5 s outlasts all 80 frames, so no death can disturb either
// count.
TEST_F(ParticleBurstTest, EmissionRateKeepsThrowingForItsDuration) {
    ParticleBurst* burst = MakeBurst();
    burst->burstCount = 0;
    burst->maxParticles = 200;
    burst->emitRate = 60;
    burst->duration = 0.5f;
    burst->lifetimeMin = burst->lifetimeMax = 5;
    burst->Play();
    EXPECT_TRUE(burst->IsEmitting());
    engine.StepFrames(60);
    EXPECT_FALSE(burst->IsEmitting());
    EXPECT_NEAR(burst->ParticleCount(), 30, 1);
    burst->duration = 0;
    burst->Play();
    engine.StepFrames(10);
    burst->Stop();
    const int count = burst->ParticleCount();
    engine.StepFrames(10);
    EXPECT_EQ(burst->ParticleCount(), count) << "stopping ends the emission, not the particles";
}

TEST_F(ParticleBurstTest, ReturningToThePoolClearsAndTakingCanReplay) {
    ParticleBurst* burst = MakeBurst();
    burst->playOnEnable = true;
    burst->Play();
    // Clearing shows at once, without a step, and 5 rather than 10 after enabling proves that the
    // old particles did not survive.
    burst->gameObject()->SetActive(false);
    EXPECT_EQ(burst->ParticleCount(), 0);
    burst->gameObject()->SetActive(true);
    EXPECT_EQ(burst->ParticleCount(), 5);
}

TEST_F(ParticleBurstTest, EachParticleIsOneFadingItem) {
    ParticleBurst* burst = MakeBurst();
    burst->shape = ShapeKind::Icon;
    burst->icon = kSomeIcon;
    burst->colorA = burst->colorB = {1, 0.5f, 0, 1};
    burst->sizeMin = burst->sizeMax = 0.2f;
    burst->endSize = 0.5f;
    burst->Play();
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 5u);
    EXPECT_EQ(Frame().Sorted()[0]->icon, kSomeIcon);
    EXPECT_FLOAT_EQ(Frame().Sorted()[0]->color.a, 1);
    EXPECT_FLOAT_EQ(Frame().Sorted()[0]->size.x, 0.2f);
    engine.StepFrames(54);  // 90 % of the life
    Frame().Gather();
    ASSERT_EQ(Frame().Sorted().size(), 5u);
    // A straight fade over the whole life would leave 0.1 here, so this pins a different curve.
    // For the size, a linear shrink to half gives 0.2 * 0.55 = 0.11.
    EXPECT_NEAR(Frame().Sorted()[0]->color.a, 0.25f, 0.02f);
    EXPECT_LT(Frame().Sorted()[0]->size.x, 0.12f);
}

// The wide spread and the unequal speeds give the burst something to draw at random. A single draw
// from the global stream, even while the object is being made, would shift the next value away
// from the first one of seed 42.
TEST_F(ParticleBurstTest, EffectsDoNotDrawFromTheGamesRandomStream) {
    Random::Global().Seed(42);
    const uint32_t expected = Random(42).NextUInt32();
    ParticleBurst* burst = MakeBurst();
    burst->spread = 360;
    burst->speedMin = 1;
    burst->Play();
    EXPECT_EQ(Random::Global().NextUInt32(), expected);
}

TEST_F(ParticleBurstTest, SameSeedSameSparks) {
    auto run = [] {
        Random::Global().Seed(7);
        // Each run gets an engine of its own, so nothing carries over but the seed. The positions
        // are copied out because the burst dies with this engine on return.
        Engine local;
        Scene& own = local.Scenes().CreateScene("S");
        auto* burst = own.CreateObject("fx")->AddComponent<ParticleBurst>();
        burst->Play();
        local.StepFrames(5);
        std::vector<Vector2> positions;
        for (const auto& p : burst->Particles()) positions.push_back(p.position);
        return positions;
    };
    EXPECT_EQ(run(), run());
}
