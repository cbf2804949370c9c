#pragma once
#include "comun/LuzDelMundo.h"
#include "comun/Perfil.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace senderos {

// The two constant tables that make the eight trail worlds differ: one world
// record and one palette profile per world. World n (1 to 8) is entry n - 1.
class Mundos {
public:
    static constexpr int CANTIDAD = 8;

    // Length range of the serpent's straight runs, in cells.
    struct Tramo {
        int minimo;
        int maximo;
    };

    struct Registro {
        std::string_view nombre;     // title on loading and on the game-over overlay
        std::string_view subtitulo;  // shown under the title on loading
        int eco;                     // vegetation mix; 8 is the burnt world
        char jefe;                   // boss letter at the centre of the arena
        bool rivera;                 // the trail starts along a river
        bool noche;                  // "2" becomes a pombero instead of a kai
        int ancho;
        int alto;
        std::string_view trazado;    // "serpiente" or "caracol"
        int sentido;                 // spiral direction: 1 first leg east, -1 first leg south
        Tramo tramo;
        int salto;                   // least rows between two serpent lanes
        std::string_view bichos;     // critter codes the generator may place, one per character, in order
    };

    // The palette profiles are both modes' (comun::Perfil).
    using Perfil = comun::Perfil;

    static const std::array<Registro, CANTIDAD> MUNDOS;
    static const std::array<Perfil, CANTIDAD>& PERFILES;
    // The sun, ambient and fog every trail world is lit by (the sky's colours are its profile's).
    static const comun::LuzDelMundo LUZ;

    // Entries of world n, with n first clamped to 1..8 as the world does.
    static const Registro& registro(int mundo);
    static const Perfil& perfil(int mundo);
};

} // namespace senderos
