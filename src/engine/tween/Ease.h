#pragma once
// The ease curves a tween can follow: Robert Penner's formulas, mapping the share of a run's
// time that has passed (0 to 1) to the share of the way covered.

namespace engine {

enum class Ease { Linear, InCubic, OutCubic, InOutCubic, OutSine, OutBack };

// OutBack overshoots the end by this much before settling (Penner's default).
inline constexpr double kOutBackOvershoot = 1.70158;

// t is clamped to 0..1; every curve gives exactly 0 at 0 and 1 at 1.
double EaseValue(Ease ease, double t);

}  // namespace engine
