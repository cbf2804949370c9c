/*
 * Advances an unseen centre in a straight line and places the shot beside it by a sine, so the
 * weave never drifts into the path. The hit test then measures from the place just set.
 */
#include "senderos/guiones/Proyectil.h"

#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "senderos/guiones/Velandro.h"

#include <cmath>

namespace senderos {

using glm::vec3;

Proyectil::Proyectil(std::string t) : comun::Proyectil(std::move(t), VIDA) {}

void Proyectil::ready() {
    comun::Proyectil::ready();
    const vec3 color = color_de(tipo);
    _luz = add<engine::PointLight3D>("Luz");
    _luz->color = color;
    _luz->energy = 1.4f;
    _luz->range = 3.2f;
    _centro = position();
}

void Proyectil::_volar(double dt) {
    if (!_lanzado) {
        // The weave runs across the velocity its thrower gave it.
        _lanzado = true;
        const vec3 plano(vel.z, 0.0f, -vel.x);
        const float largo = glm::length(plano);
        // A vertical or zero velocity has no horizontal perpendicular; the zero axis avoids
        // dividing by zero.
        _eje = largo > 1e-6f ? plano / largo : vec3(0.0f);
    }
    _reloj += dt;
    _centro += vel * float(dt);
    set_position(_centro + _eje * (std::sin(FRECUENCIA * float(_reloj)) * serpentea));
    bola()->set_scale(vec3(2.0f * radio));

    Velandro* j = jugador.get();
    if (!j) return;
    const vec3 d = j->global_position() + ALTURA_BLANCO - global_position();
    if (glm::length(d) < radio + ALCANCE) {
        const vec3 aqui = global_position();
        // Dropped before the hit, so that a further step before the queued removal finds no
        // player.
        jugador.reset();
        queue_free();
        j->recibir_golpe(aqui);
    }
}

} // namespace senderos
