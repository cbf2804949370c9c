#pragma once
#include "comun/Ajustes.h"

namespace engine {
class Node;
class SceneTree;
}

namespace comun {

class Congelador;
class Guardado;
class Musica;
class Sonido;

// The game's services, installed once above every screen, and typed ways to
// reach them. Each accessor gives null when the service is not installed (a
// test may leave it out) or when the node is outside a tree.
class Servicios {
public:
    static constexpr const char* GUARDADO = "Guardado";
    static constexpr const char* SONIDO = "Sonido";
    static constexpr const char* MUSICA = "Musica";
    static constexpr const char* CONGELADOR = "Congelador";
    static constexpr const char* AJUSTADOR = "Ajustador";

    static Guardado* guardado(const engine::SceneTree* arbol);
    static Sonido* sonido(const engine::SceneTree* arbol);
    static Musica* musica(const engine::SceneTree* arbol);
    static Congelador* congelador(const engine::SceneTree* arbol);

    static Guardado* guardado(const engine::Node& desde);
    static Sonido* sonido(const engine::Node& desde);
    static Musica* musica(const engine::Node& desde);
    static Congelador* congelador(const engine::Node& desde);

    // The current player's settings and assists; the defaults without a save store.
    static Ajustes ajustes(const engine::Node& desde);

    // Whether the hit-stop freezes the action now.
    static bool congelado(const engine::Node& desde);
};

} // namespace comun
