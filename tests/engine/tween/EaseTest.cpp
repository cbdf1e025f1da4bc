/*
 * Compares each easing curve with values worked out by hand, then checks that the curves start at
 * exactly 0, end at exactly 1 and hold those values for times outside that range.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

struct EaseCase {
    Ease ease;
    double t;
    double expected;
};

// Worked by hand from Penner's formulas; OutBack: 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2.
const EaseCase kCases[] = {
    {Ease::Linear, 0, 0},
    {Ease::Linear, 0.5, 0.5},
    {Ease::Linear, 1, 1},
    {Ease::InCubic, 0, 0},
    {Ease::InCubic, 0.5, 0.125},
    {Ease::InCubic, 1, 1},
    {Ease::OutCubic, 0, 0},
    {Ease::OutCubic, 0.5, 0.875},
    {Ease::OutCubic, 1, 1},
    {Ease::InOutCubic, 0, 0},
    {Ease::InOutCubic, 0.25, 0.0625},
    {Ease::InOutCubic, 0.5, 0.5},
    {Ease::InOutCubic, 0.75, 0.9375},
    {Ease::InOutCubic, 1, 1},
    {Ease::OutSine, 0, 0},
    {Ease::OutSine, 0.5, 0.70710678118654752},
    {Ease::OutSine, 1, 1},
    {Ease::OutBack, 0, 0},
    {Ease::OutBack, 0.5, 1.0876975},
    {Ease::OutBack, 1, 1},
    // Past the end before settling: the overshoot peaks above 1.
    {Ease::OutBack, 0.8, 1.04645056},
};

}  // namespace

// For example, InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375.
TEST(EaseTest, CurvesMatchTheFormulas) {
    for (const EaseCase& c : kCases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-9)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EndsAreExactAndTimeOutsideTheRunIsClamped) {
    for (Ease ease : {Ease::Linear, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::OutSine,
                      Ease::OutBack}) {
        // Compared without tolerance: OutBack's terms at 0 only cancel (1 - 2.70158 + 1.70158), so
        // rounding could otherwise leave a residue.
        EXPECT_EQ(EaseValue(ease, 0), 0.0);
        EXPECT_EQ(EaseValue(ease, 1), 1.0);
        EXPECT_EQ(EaseValue(ease, -0.5), 0.0);
        // Unclamped, InCubic would give 3.375 here.
        EXPECT_EQ(EaseValue(ease, 1.5), 1.0);
    }
}
