/*
 * Decides by distance alone, in x and height, whether the living player is crossing the portal.
 */
#include "rivera/guiones/Portal.h"

#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Velandro.h"

#include <cmath>

namespace rivera {

Portal::Portal(Contexto& contexto) : comun::Portal(contexto) {}

bool Portal::_lo_cruza() const {
    const Velandro* j = jugador.get();
    if (!j || j->muerto) return false;
    const glm::vec3 p = j->global_position(), aqui = global_position();
    // Both limits are strict: his feet count from 0.7 below the portal's base to 2.5 above it.
    return std::abs(p.x - aqui.x) < ALCANCE_X &&
           std::abs((p.y + MEDIO_JUGADOR) - (aqui.y + MEDIO_PORTAL)) < ALCANCE_MEDIO;
}

} // namespace rivera
