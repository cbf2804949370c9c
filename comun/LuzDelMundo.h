#pragma once
#include <glm/glm.hpp>

namespace engine {
class Node;
class DirectionalLight3D;
}

namespace comun {

struct Perfil;

// The sun, sky and fog a world is lit by, the same shape in both modes: the
// sky and fog take the palette's colours, each mode its own sun and numbers.
struct LuzDelMundo {
    glm::vec3 giro_del_sol{0.0f};  // radians about x, y, z
    float energia_del_sol = 1.0f;
    float ambiente = 1.0f;         // times the palette's ambient energy
    float niebla = 0.01f;          // fog density (0: no fog)

    // Adds the sun "Sol" and the environment "Entorno" under `raiz`; returns the sun.
    engine::DirectionalLight3D* poner(engine::Node& raiz, const Perfil& perfil) const;
};

} // namespace comun
