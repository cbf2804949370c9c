/*
 * Tests whether the player's offset from the portal falls inside an upright cylinder, its rim
 * excluded; without a player the answer is no.
 */
#include "senderos/guiones/Portal.h"

#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Velandro.h"

#include <cmath>

namespace senderos {

Portal::Portal(Contexto& contexto) : comun::Portal(contexto) {}

bool Portal::_lo_cruza() const {
    const Velandro* j = jugador.get();
    if (!j) return false;
    const glm::vec3 d = j->global_position() - global_position();
    return std::hypot(d.x, d.z) < ALCANCE && std::abs(d.y) < ALCANCE_VERTICAL;
}

} // namespace senderos
