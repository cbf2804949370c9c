#pragma once
#include "comun/VistaDeJefe.h"

#include <glm/glm.hpp>

#include <string>

namespace senderos {

// A boss of the trail as the trail world and its HUD see it among the
// world's `jefes`: what both modes see (comun::VistaDeJefe) and its ficha,
// which a trail boss takes in its constructor with its world and its player.
class JefeDelMundo : public comun::VistaDeJefe {
public:
    // A rectangle of the ground plane in world units: x from origen.x and z
    // from origen.y, over tamano.
    struct Arena {
        glm::vec2 origen{0.0f};
        glm::vec2 tamano{20.0f};
        bool operator==(const Arena&) const = default;
    };
    // What the world gives a boss as it makes it: its life, its title and
    // subtitle, its arena, and whether it split off another Ao Ao (then it
    // does not present itself with a title).
    struct Ficha {
        int hp = 5;
        int maximo = 5;
        std::string nombre;
        std::string bajada;
        Arena arena;
        bool menor = false;
    };

    // Its ficha as it stands now (an Ao Ao that splits hands its own on).
    virtual Ficha ficha() const = 0;

protected:
    ~JefeDelMundo() = default;
};

} // namespace senderos
