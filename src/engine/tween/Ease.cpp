/*
 * Computes the eased share of the way from the share of time passed, without any state.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

double EaseValue(Ease ease, double t) {
    // Exact ends whatever the rounding inside a curve (OutBack at 0 comes out at 2e-16).
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const double u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4 * t * t * t;
            // Both halves give 0.5 at t = 0.5, so the curve has no jump.
            const double u = 2 * t - 2;
            return 0.5 * u * u * u + 1;
        }
        case Ease::OutSine:
            return std::sin(t * std::numbers::pi / 2);
        case Ease::OutBack: {
            // A coefficient of the cubic: the curve peaks near 1.1 at about t = 0.58, then returns
            // to 1.
            const double s = kOutBackOvershoot;
            const double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

}  // namespace engine
