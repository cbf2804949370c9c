#pragma once
#include "comun/VistaDeBicho.h"
#include "engine/core/Ref.h"
#include "senderos/guiones/JefeDelMundo.h"

#include <glm/glm.hpp>

#include <string_view>

namespace engine {
class Node;
}

namespace senderos {

class Contexto;
class Velandro;

// What makes the trail's critters and bosses for the world that owns it.
// Each call makes one creature of that kind with its context (the world and
// the player), places it and adds it under the world's root, so it has
// entered the world when the call returns. Listing it, waking it and what
// else a release or a split asks are the world's.
class FabricaDeCriaturas {
public:
    // Where a creature is made and what it is handed.
    struct Lugar {
        Contexto& mundo;
        engine::Ref<Velandro> jugador;
        engine::Node& raiz;
        glm::vec3 posicion;  // in the root's space
    };

    virtual ~FabricaDeCriaturas() = default;

    // A critter of kind `clase` with behaviour `modo`, or null when this maker makes none.
    virtual engine::Ref<comun::VistaDeBicho> crear_bicho(const Lugar& lugar, std::string_view clase,
                                                         std::string_view modo) = 0;
    // A boss of kind `clase` with its ficha, or null when this maker makes none.
    virtual engine::Ref<JefeDelMundo> crear_jefe(const Lugar& lugar, std::string_view clase,
                                                 const JefeDelMundo::Ficha& ficha) = 0;
};

} // namespace senderos
