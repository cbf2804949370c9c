#pragma once
#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class Control;
}

namespace comun {

// Los botones de los carteles de pausa y de fin: borde del color del botón
// sobre un relleno oscuro, que se encienden (texto más claro, relleno y borde
// más fuertes) con el puntero encima o con el foco.
class BotonDeCartel {
public:
    struct Estilo {
        glm::vec2 minimo;
        float tamano_texto;
        float radio;
        glm::vec4 relleno;
        glm::vec4 relleno_encendido;
        // Si al apretarlo el texto también se aclara (si no, queda del color liso).
        bool aclara_al_apretar;
    };

    static engine::Button* agregar(engine::Control& fila, std::string texto, const glm::vec3& color,
                                   const Estilo& estilo);
};

} // namespace comun
