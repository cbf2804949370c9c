#pragma once
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace senderos {

class Contexto;
class Velandro;

// A critter as the trail world sees it among its `bichos`: where it stands,
// whether it is awake or dead, how wide it is (for keeping awake critters
// apart), the lightning's blow, and what the world hands it once it has
// entered. The critters themselves say how they move.
class BichoDelMundo : public engine::Referable {
public:
    virtual glm::vec3 posicion() const = 0;
    // Moves it by that offset (the world keeps awake critters from overlapping).
    virtual void desplazar(const glm::vec3& offset) = 0;
    virtual bool despierto() const = 0;
    virtual bool muerto() const = 0;
    virtual float ancho() const = 0;
    // Struck down by lightning; it pays its own reward as it dies.
    virtual void fulminar() = 0;

    // Handed right after it entered the world: the world it asks and the
    // player it goes after.
    virtual void asignar_mundo(Contexto& mundo, const engine::Ref<Velandro>& jugador) = 0;
    // Awake and shown at once, without its waking voice: a critter a boss
    // releases is in the fight from the start.
    virtual void mostrarse_despierto() = 0;
};

} // namespace senderos
