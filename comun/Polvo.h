#pragma once
#include <glm/glm.hpp>

namespace engine {
class BurstParticles3D;
}

namespace comun {

// A burst of dust: small coarse spheres of one flat colour thrown up in a
// cone and pulled down, as the players raise on a hard landing and the
// worlds raise wherever something falls, bursts or lands.
struct Polvo {
    int cantidad;
    float vida;          // seconds each sphere lives
    float explosividad;  // 1: all at once
    glm::vec3 direccion;
    float abertura;      // the cone's spread, degrees
    float vel_min, vel_max;
    glm::vec3 gravedad;
    float escala_min, escala_max;  // of a sphere of diameter 1
    glm::vec3 color;

    // Shapes the burst this way (mesh and material included).
    void aplicar(engine::BurstParticles3D& rafaga) const;
};

} // namespace comun
