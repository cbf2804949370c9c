#pragma once
#include <glm/glm.hpp>

namespace engine {

// What fills a view behind and around its geometry: background, ambient light
// and distance fog.
struct Environment {
    enum class Background { Sky, Color, Transparent };
    Background background = Background::Sky;
    glm::vec4 clear_color{0.3f, 0.3f, 0.3f, 1.0f};  // for Background::Color

    // Procedural sky: the zenith, the horizon seen from above and from below,
    // and the nadir; blended smoothly by the view direction's elevation.
    glm::vec3 sky_top{0.22f, 0.42f, 0.75f};
    glm::vec3 sky_horizon{0.64f, 0.72f, 0.82f};
    glm::vec3 ground_horizon{0.64f, 0.72f, 0.82f};
    glm::vec3 ground_bottom{0.2f, 0.17f, 0.13f};
    // How fast the colour leaves the horizon (higher keeps the horizon band thinner).
    float sky_curve = 0.15f;

    glm::vec3 ambient_color{1.0f};
    float ambient_energy = 0.35f;

    bool fog_enabled = false;
    float fog_density = 0.01f;  // exponential: visibility = exp(-density × distance)
    glm::vec3 fog_color{0.64f, 0.72f, 0.82f};
};

// The sky colour for a view direction (unit or not): the same blend the
// renderer draws, so tests and tools can predict it.
glm::vec3 sky_color(const Environment& env, const glm::vec3& direction);

} // namespace engine
