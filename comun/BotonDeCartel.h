#pragma once
#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class Control;
}

namespace comun {

// The buttons of the pause and game-over overlays: a border in the button's
// colour over a dark fill, lighting up (lighter text, stronger fill and
// border) under the pointer or with the focus.
class BotonDeCartel {
public:
    struct Estilo {
        glm::vec2 minimo;
        float tamano_texto;
        float radio;
        glm::vec4 relleno;
        glm::vec4 relleno_encendido;
        // Whether pressing it lightens the text too (otherwise it keeps the plain colour).
        bool aclara_al_apretar;
    };

    static engine::Button* agregar(engine::Control& fila, std::string texto, const glm::vec3& color,
                                   const Estilo& estilo);
};

} // namespace comun
