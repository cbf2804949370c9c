#pragma once
#include <cmath>

namespace engine {

// Volume conversions: 0 dB is full volume, -6 dB about half the amplitude.
inline double db_to_linear(double db) { return std::pow(10.0, db / 20.0); }
inline double linear_to_db(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -INFINITY; }

} // namespace engine
