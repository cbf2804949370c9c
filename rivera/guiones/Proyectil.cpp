#include "rivera/guiones/Proyectil.h"

#include "rivera/guiones/Velandro.h"

#include <cmath>

namespace rivera {

Proyectil::Proyectil(std::string t) : comun::Proyectil(std::move(t), VIDA) {}

void Proyectil::ready() {
    comun::Proyectil::ready();
    _y0 = position().y;
}

void Proyectil::_volar(double dt) {
    _reloj += dt;
    glm::vec3 p = position();
    p.x += vel.x * float(dt);
    if (amp > 0.0f) p.y = _y0 + std::sin(float(_reloj) * frec * 60.0f) * amp;
    else p.y += vel.y * float(dt);
    set_position(p);

    Velandro* j = jugador.get();
    if (!j) return;
    // Across, from the shot to him; up, from his feet to the shot, against his middle.
    const glm::vec3 pies = j->global_position(), aqui = global_position();
    const float dx = pies.x - aqui.x;
    if (std::abs(dx) >= ALCANCE_X || std::abs(aqui.y - pies.y - MEDIO) >= ALCANCE_Y) return;
    jugador.reset();
    queue_free();
    j->recibir_golpe(dx >= 0.0f ? 1 : -1);
}

} // namespace rivera
