#pragma once
#include <glm/glm.hpp>

#include <string_view>

namespace engine {
class Node;
}

namespace senderos {

class BichoDelMundo;
class JefeDelMundo;

// What makes the trail's critters and bosses for the world. Each call makes
// one creature of that kind, places it and adds it under `raiz` (the world's
// root), so it has entered the world when the call returns. Everything after
// that is the world's: its lists, `mundo` and `jugador`, waking it, and what
// it sets on a boss. Until the creature classes exist no world is given a
// maker, and those operations make nothing.
class FabricaDeCriaturas {
public:
    virtual ~FabricaDeCriaturas() = default;

    // A critter of kind `clase` with behaviour `modo` at `posicion` (in the
    // root's space), or null when this maker makes none.
    virtual BichoDelMundo* crear_bicho(engine::Node& raiz, std::string_view clase, std::string_view modo,
                                       const glm::vec3& posicion) = 0;
    // A boss of kind `clase` at `posicion`, or null when this maker makes none.
    virtual JefeDelMundo* crear_jefe(engine::Node& raiz, std::string_view clase, const glm::vec3& posicion) = 0;
};

} // namespace senderos
