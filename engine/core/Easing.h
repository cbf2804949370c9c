#pragma once

namespace engine {

enum class Trans { Linear, Sine, Quad, Cubic, Back };
enum class Ease { In, Out, InOut };

// Overshoot of the back curve.
inline constexpr double BACK_OVERSHOOT = 1.70158;

// Eased progress for t in [0, 1]: 0 at t = 0, 1 at t = 1 (back curves leave [0, 1] between).
double ease(Trans trans, Ease ease, double t);

} // namespace engine
