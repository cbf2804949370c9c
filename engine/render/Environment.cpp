#include "engine/render/Environment.h"

#include <cmath>

namespace engine {

glm::vec3 sky_color(const Environment& env, const glm::vec3& direction) {
    float len = glm::length(direction);
    float e = len > 0 ? direction.y / len : 0.0f;  // sine of the elevation
    // Kept in step with the sky shader: t = smoothstep(|e|^(1 / (1 + 10 curve))).
    float t = std::pow(std::fmin(std::fabs(e), 1.0f), 1.0f / (1.0f + 10.0f * std::fmax(env.sky_curve, 0.0f)));
    t = t * t * (3.0f - 2.0f * t);
    return e >= 0 ? glm::mix(env.sky_horizon, env.sky_top, t) : glm::mix(env.ground_horizon, env.ground_bottom, t);
}

} // namespace engine
