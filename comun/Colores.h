#pragma once
#include <glm/glm.hpp>

#include <string>

namespace comun {

// Colour operations the worlds, the actors and the interface share.
// Colours are RGB or RGBA with channels from 0 to 1.
class Colores {
public:
    // To hue, saturation and value, the saturation times `factor` (at most
    // 1), and back; hue, value and alpha do not change.
    static glm::vec3 saturar(const glm::vec3& color, float factor);
    static glm::vec4 saturar(const glm::vec4& color, float factor);
    // Darkening by k multiplies red, green and blue by (1 − k).
    static glm::vec3 oscurecer(const glm::vec3& color, float k);
    static glm::vec4 oscurecer(const glm::vec4& color, float k);
    // Lightening by k moves each channel toward 1 by k of what is left: c + (1 − c) × k.
    static glm::vec3 aclarar(const glm::vec3& color, float k);
    static glm::vec4 aclarar(const glm::vec4& color, float k);
    // The colour's six hex digits, without alpha ("e03e32").
    static std::string hex(const glm::vec3& color);
};

} // namespace comun
