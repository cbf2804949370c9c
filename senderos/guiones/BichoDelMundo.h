#pragma once
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace senderos {

// A critter as the trail world sees it among its `bichos`: where it stands,
// whether it is awake or dead, how wide it is (for keeping awake critters
// apart), and the lightning's blow. The critters themselves say how they move.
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
};

} // namespace senderos
