#include "engine/core/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Each curve is written as its "in" form; out and in-out are derived from it.
double ease_in(Trans trans, double t) {
    switch (trans) {
    case Trans::Linear: return t;
    case Trans::Sine: return 1.0 - std::cos(t * std::numbers::pi / 2.0);
    case Trans::Quad: return t * t;
    case Trans::Cubic: return t * t * t;
    case Trans::Back: {
        const double c1 = BACK_OVERSHOOT, c3 = c1 + 1.0;
        return c3 * t * t * t - c1 * t * t;
    }
    }
    return t;
}

} // namespace

double ease(Trans trans, Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
    case Ease::In: return ease_in(trans, t);
    case Ease::Out: return 1.0 - ease_in(trans, 1.0 - t);
    case Ease::InOut:
        if (trans == Trans::Back) {
            // The in-out back curve uses a stronger overshoot, as is customary.
            const double c2 = BACK_OVERSHOOT * 1.525;
            if (t < 0.5) return (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2;
            return (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        }
        if (t < 0.5) return ease_in(trans, 2 * t) / 2;
        return 1.0 - ease_in(trans, 2 - 2 * t) / 2;
    }
    return t;
}

} // namespace engine
