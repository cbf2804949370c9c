#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <optional>

namespace comun {

// A world's palette profile, the same for world n in both modes: the sky,
// ground, plant and water colours and the light of that world. Colours are
// RGB from 0 to 1. World n (1 to 8) is entry n - 1 of TODOS.
struct Perfil {
    glm::vec3 cielo_alto;
    glm::vec3 cielo_bajo;
    glm::vec3 pasto;
    glm::vec3 tierra;
    glm::vec3 copa;
    glm::vec3 tronco;
    // Earth-coloured trail walls; without it trail walls are green bush from `copa`.
    // The riverbank has no walls and never reads it.
    std::optional<glm::vec3> pared;
    glm::vec3 agua;
    float turbidez;
    glm::vec3 luz;
    float ambiente;
    float fondo;
    float saturacion;

    static const std::array<Perfil, 8> TODOS;
    // The profile of world n, with n first clamped to 1..8.
    static const Perfil& de(int mundo);
};

} // namespace comun
