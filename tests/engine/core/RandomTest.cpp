/*
 * Pins the random source in two ways: exact outputs for fixed seeds, and checks that draws stay in
 * range and spread evenly. Apart from the fresh seed test, the generators run from constant seeds,
 * so the checks with a tolerance give the same verdict on each run. Every draw moves its
 * generator's stream on, so the order of calls matters wherever exact values are compared.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, GeneratorMatchesThePublishedPcg32Sequence) {
    // The reference demo's first outputs for seed 42, stream 54: any change of the generator
    // would break every recorded seed.
    Random random;
    random.Seed(42, 54);
    const std::array<uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                              0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t value : expected) EXPECT_EQ(random.NextUInt32(), value);
}

TEST(RandomTest, DistributionsArePinnedForOneSeed) {
    // Recorded draws: a different compiler, standard library or optimisation level must give
    // the same run from the same seed.
    Random random(2024);
    std::vector<int> ints;
    // From here to the end of the test the draws form one stream: adding, removing or swapping one
    // shifts the values of those after it.
    for (int i = 0; i < 6; ++i) ints.push_back(random.Int(10));
    EXPECT_EQ(ints, (std::vector<int>{6, 2, 0, 2, 3, 5}));
    EXPECT_EQ(random.Range(-5, 5), -5);
    // Compared exactly, not within a tolerance, so even a change in the last bit of rounding
    // shows.
    EXPECT_EQ(random.Value(), 0.528817773f);
    EXPECT_EQ(random.Range(2.5f, 7.5f), 5.80806684f);
    const Vector2 circle = random.InsideUnitCircle();
    EXPECT_EQ(circle, Vector2(0.848469138f, 0.403042674f));
    const Vector3 ball = random.InsideUnitSphere();
    EXPECT_EQ(ball, Vector3(0.576669693f, -0.585341692f, 0.091694355f));
}

TEST(RandomTest, OneSeedReproducesEveryKindOfDraw) {
    auto draw = [](Random& random) {
        std::vector<float> out;
        // The kinds of draw are interleaved, so state left over by one kind would disturb the
        // values of the others.
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(random.Int(1000)));
            out.push_back(static_cast<float>(random.Range(-30, 30)));
            out.push_back(random.Range(-2.0f, 3.0f));
            out.push_back(random.Value());
            const Vector2 p = random.InsideUnitCircle();
            const Vector3 q = random.InsideUnitSphere();
            out.insert(out.end(), {p.x, p.y, q.x, q.y, q.z});
        }
        return out;
    };
    Random first(123456789);
    Random second(987654321);
    const auto run = draw(first);
    // This also leaves second part way through its own stream, which is the state that seeding has
    // to wipe out below.
    EXPECT_NE(draw(second), run);
    // Seeding again mid-stream starts the same run over.
    second.Seed(123456789);
    EXPECT_EQ(second.LastSeed(), 123456789u);
    EXPECT_EQ(draw(second), run);
}

TEST(RandomTest, GlobalIsOneSharedSourceThatSeedingReplays) {
    Random& global = Random::Global();
    EXPECT_EQ(&global, &Random::Global());
    global.Seed(77);
    const int a = global.Int(1'000'000);
    const float b = Random::Global().Value();
    // Seeded through a new call and read back through the earlier reference, which replays a and b
    // only if both name one object.
    Random::Global().Seed(77);
    EXPECT_EQ(global.Int(1'000'000), a);
    EXPECT_EQ(global.Value(), b);
}

TEST(RandomTest, FreshSeedsDiffer) {
    EXPECT_NE(Random::FreshSeed(), Random::FreshSeed());
}

TEST(RandomTest, IntOfNothingOrOneIsZero) {
    Random random(5);
    // Zero and negative bounds count as empty and give 0, not an error. A bound of 1 leaves 0 as
    // its only value.
    for (int n : {0, -1, -100, INT_MIN, 1}) {
        for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Int(n), 0) << "n = " << n;
    }
}

TEST(RandomTest, IntStaysBelowItsBound) {
    Random random(6);
    // The powers of two divide the 32-bit range evenly and the other bounds do not, so both cases
    // are covered.
    for (int n : {2, 3, 7, 1000, 1 << 30, INT_MAX}) {
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Int(n);
            ASSERT_GE(value, 0) << "n = " << n;
            ASSERT_LT(value, n) << "n = " << n;
        }
    }
}

TEST(RandomTest, IntIsRoughlyUniformOverSmallCounts) {
    Random random(7);
    for (int n : {2, 3, 6}) {
        std::vector<int> buckets(static_cast<std::size_t>(n), 0);
        const int draws = 60'000;
        for (int i = 0; i < draws; ++i) ++buckets[static_cast<std::size_t>(random.Int(n))];
        for (int count : buckets) {
            // The leeway is a twentieth of the expected count: for n = 6, within 500 of 10,000.
            EXPECT_NEAR(count, draws / n, draws / n / 20) << "n = " << n;
        }
    }
}

TEST(RandomTest, IntHasNoModuloBiasForLargeBounds) {
    // Taking 32 random bits modulo 1.5e9 puts about 52.4% of draws in the lower half.
    Random random(8);
    const int n = 1'500'000'000;
    const int draws = 100'000;
    int lower = 0;
    for (int i = 0; i < draws; ++i) lower += random.Int(n) < n / 2 ? 1 : 0;
    // The 32-bit range holds two full turns of 1.5e9 and part of a third that covers the lower
    // half, so a plain modulo would send 2.25e9 of about 4.29e9 values there. That excess of 2.4
    // points is well outside this tolerance.
    EXPECT_NEAR(static_cast<double>(lower) / draws, 0.5, 0.01);
}

TEST(RandomTest, IntRangeExcludesItsUpperEnd) {
    Random random(9);
    struct Case {
        int min, max;
    };
    // From INT_MIN to INT_MAX the width is 2^32 - 1, so subtracting the ends as int would
    // overflow. Case{10, 11} holds a single value, 10.
    for (Case c : {Case{-3, 2}, Case{10, 11}, Case{-7, -5}, Case{INT_MIN, INT_MAX},
                   Case{INT_MIN, INT_MIN + 2}, Case{INT_MAX - 1, INT_MAX}}) {
        for (int i = 0; i < 1000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
        }
    }
    // Both ends of a small range are drawn.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        const int value = random.Range(-3, 2);
        sawLow |= value == -3;
        sawHigh |= value == 1;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(RandomTest, EmptyIntRangeGivesItsLowerEnd) {
    Random random(10);
    EXPECT_EQ(random.Range(4, 4), 4);
    // Reversed ends count as empty and give the first argument, with no swap. The float overload
    // does accept them in either order.
    EXPECT_EQ(random.Range(4, -2), 4);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FloatRangeStaysInsideInEitherOrder) {
    Random random(11);
    struct Case {
        float a, b;
    };
    for (Case c : {Case{0.1f, 0.7f}, Case{-2.0f, 3.0f}, Case{5.0f, -5.0f}, Case{-1e30f, 1e30f},
                   Case{1e-6f, 2e-6f}}) {
        const float low = c.a < c.b ? c.a : c.b;
        const float high = c.a < c.b ? c.b : c.a;
        for (int i = 0; i < 5000; ++i) {
            const float value = random.Range(c.a, c.b);
            ASSERT_GE(value, low);
            // At most high, not below it: unlike the int overload, the float one can return its
            // upper end.
            ASSERT_LE(value, high);
        }
    }
    EXPECT_EQ(random.Range(0.3f, 0.3f), 0.3f);
    // The width here is 6.8e38, twice the largest float, so computing high minus low in float
    // would give infinity.
    EXPECT_EQ(random.Range(-3.4e38f, 3.4e38f) <= 3.4e38f, true);  // no overflow to infinity
}

TEST(RandomTest, BothEndsOfTheUnitIntervalAreReachable) {
    // About one draw in 2^24 lands on each end; find where they fall for one seed, then check
    // that a float range drawn at those very steps gives its exact ends. This seed reaches both
    // within a few hundred thousand draws.
    const uint64_t seed = 557;
    Random random(seed);
    long long zeroAt = -1, oneAt = -1;
    // Stops once both ends have been seen. The million is only a cap, and the assertions after the
    // loop fail if an end never came up.
    for (long long i = 0; i < 1'000'000 && (zeroAt < 0 || oneAt < 0); ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        if (value == 0.0f && zeroAt < 0) zeroAt = i;
        if (value == 1.0f && oneAt < 0) oneAt = i;
    }
    ASSERT_GE(zeroAt, 0);
    ASSERT_GE(oneAt, 0);

    auto rangeAt = [&](long long step, float a, float b) {
        Random again(seed);
        // Relies on Value using up one 32-bit output per draw: skipping step outputs puts the new
        // generator where that draw began.
        for (long long i = 0; i < step; ++i) again.NextUInt32();
        return again.Range(a, b);
    };
    EXPECT_EQ(rangeAt(zeroAt, 0.1f, 0.7f), 0.1f);
    EXPECT_EQ(rangeAt(oneAt, 0.1f, 0.7f), 0.7f);
    // A unit value of 1 leads to the second argument even when that is the smaller number.
    EXPECT_EQ(rangeAt(oneAt, 0.7f, 0.1f), 0.1f);
    EXPECT_EQ(rangeAt(oneAt, -1.0f, 1.0f), 1.0f);
}

TEST(RandomTest, ValueIsRoughlyUniform) {
    Random random(13);
    std::array<int, 10> buckets{};
    const int draws = 100'000;
    double sum = 0;
    for (int i = 0; i < draws; ++i) {
        const float value = random.Value();
        sum += value;
        // Value can return exactly 1, which would index past the last of the ten buckets, so it is
        // counted in bucket 9. A value of 0.37 goes to bucket 3.
        ++buckets[static_cast<std::size_t>(value == 1.0f ? 9 : static_cast<int>(value * 10))];
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
    for (int count : buckets) EXPECT_NEAR(count, draws / 10, draws / 10 / 20);
}

TEST(RandomTest, InsideUnitCircleIsUniformOverTheDisc) {
    Random random(14);
    const int draws = 100'000;
    int inner = 0;  // radius below 1/2 covers a quarter of the area
    std::array<int, 4> quadrants{};
    for (int i = 0; i < draws; ++i) {
        const Vector2 p = random.InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        // Squared radius below 0.25 means radius below 0.5. Picking the radius uniformly would put
        // half the points here, not a quarter.
        inner += p.SqrMagnitude() < 0.25f ? 1 : 0;
        // The signs form a two-bit index: negative x adds 1 and negative y adds 2, so (-0.3, -0.2)
        // falls in quadrant 3.
        ++quadrants[static_cast<std::size_t>((p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0))];
    }
    EXPECT_NEAR(static_cast<double>(inner) / draws, 0.25, 0.01);
    for (int count : quadrants) EXPECT_NEAR(count, draws / 4, draws / 4 / 20);
}

TEST(RandomTest, InsideUnitSphereIsUniformOverTheBall) {
    Random random(15);
    const int draws = 100'000;
    int inner = 0;  // radius below 1/2 holds an eighth of the volume
    std::array<int, 8> octants{};
    for (int i = 0; i < draws; ++i) {
        const Vector3 p = random.InsideUnitSphere();
        const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
        ASSERT_LE(squared, 1.0f);
        inner += squared < 0.25f ? 1 : 0;
        // The same index with a third bit for z, giving 0 to 7.
        ++octants[static_cast<std::size_t>((p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0) +
                                           (p.z < 0 ? 4 : 0))];
    }
    EXPECT_NEAR(static_cast<double>(inner) / draws, 0.125, 0.01);
    // Each octant expects 12,500 draws, give or take 833. The share allowed is wider than for the
    // quadrants because smaller counts vary more in proportion.
    for (int count : octants) EXPECT_NEAR(count, draws / 8, draws / 8 / 15);
}

}  // namespace
}  // namespace engine
