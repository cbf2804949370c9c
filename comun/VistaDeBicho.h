#pragma once
#include <glm/glm.hpp>

namespace comun {

// A critter as its world sees it, in either mode: where it stands, whether it
// is awake or dead, how wide it is (for keeping awake critters apart), the
// lightning's blow and the wake-up of a critter released into a fight. The
// critters themselves say how they move.
//
// A plain interface: a critter is a node that also implements it, and the
// world holds it as engine::Ref<View>(critter, node), so the node stays the
// one Referable.
class VistaDeBicho {
public:
    virtual glm::vec3 posicion() const = 0;
    // Moves it by that offset (the world keeps awake critters from overlapping).
    virtual void desplazar(const glm::vec3& offset) = 0;
    virtual bool despierto() const = 0;
    virtual bool muerto() const = 0;
    virtual float ancho() const = 0;
    // Struck down by lightning, awake or asleep; it pays its own reward as it dies.
    virtual void fulminar() = 0;
    // Awake and shown at once, without its waking voice: a critter a boss
    // releases is in the fight from the start.
    virtual void mostrarse_despierto() = 0;

protected:
    ~VistaDeBicho() = default;
};

} // namespace comun
