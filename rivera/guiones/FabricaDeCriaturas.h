#pragma once
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string_view>

namespace engine {
class Node;
}

namespace rivera {

class Bicho;
class Contexto;
class Jefe;
class Velandro;

// What makes the riverbank's critters and bosses for its world: each call
// makes one creature with the world's context, gives it what shapes its
// body before it enters (its kind, a critter's behaviour), places it, adds
// it under `raiz` (the world's root), and then hands it the rest (a
// critter's speed, a boss's life and span, the player). Listing it is the
// world's.
class FabricaDeCriaturas {
public:
    static constexpr float SEPARA_AOAO = 1.2f;  // a split-off Ao Ao stands this far right of its parent
    static constexpr float ESCALA_AOAO = 0.72f;

    FabricaDeCriaturas(Contexto& mundo, engine::Node& raiz, engine::Ref<Velandro> jugador);

    // A critter of kind `clase` and behaviour `modo` at `punto`, asleep and hidden, with speed `vel`.
    Bicho& bicho(std::string_view clase, std::string_view modo, const glm::vec3& punto, float vel) const;
    // A bird or apparition a boss releases: flying at `vel`, and awake at once.
    Bicho& soltar(std::string_view clase, const glm::vec3& punto, float vel) const;
    // A boss of kind `clase` standing at `punto` with `hp` hit points, keeping to x0..x1.
    Jefe& jefe(std::string_view clase, const glm::vec3& punto, int hp, float x0, float x1) const;
    // The Ao Ao that splits off `padre`: to its right, with the parent's hit
    // points left (at least 1) as its whole life, its span, awake, smaller.
    Jefe& partir_aoao(const Jefe& padre) const;

private:
    Contexto& _mundo;
    engine::Node& _raiz;
    engine::Ref<Velandro> _jugador;
};

} // namespace rivera
