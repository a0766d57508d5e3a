/*
 * Computes eased progress from closed formulas, keeping no state between calls.
 */
#include "platform/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessera {
namespace {

// Four parabolas, each shifted to its own low point. At t = 0.5 the second applies: t becomes
// about -0.045, giving 0.766.
double bounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

}  // namespace

double applyEase(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::linear: return t;
        case Ease::quadOut: return t * (2 - t);
        // Returning 1 outright keeps the end exact, free of rounding.
        case Ease::bounceOut: return t >= 1 ? 1 : bounceOut(t);
        case Ease::sineIn: return t >= 1 ? 1 : 1 - std::cos(t * std::numbers::pi / 2);
    }
    return t;
}

}  // namespace tessera
