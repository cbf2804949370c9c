#include "senderos/guiones/Proyectil.h"

#include "comun/Servicios.h"
#include "engine/core/SceneTree.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "senderos/guiones/Utileria.h"
#include "senderos/guiones/Velandro.h"

#include <cmath>

namespace senderos {

namespace {

using glm::vec3;

constexpr vec3 FUEGO{0.91f, 0.34f, 0.16f};
constexpr vec3 ONDA{0.66f, 0.94f, 0.9f};
constexpr vec3 OSCURO{0.62f, 0.14f, 0.1f};

} // namespace

Proyectil::Proyectil(std::string t) : Node3D("Proyectil"), tipo(std::move(t)) {}

vec3 Proyectil::color_de(std::string_view t) {
    if (t == "onda") return ONDA;
    if (t == "oscuro") return OSCURO;
    return FUEGO;
}

void Proyectil::ready() {
    const vec3 color = color_de(tipo);
    auto material = Utileria::mate(color);
    material->emission = color;
    material->emission_energy = BRILLO;
    _bola = Utileria::pieza(*this, Utileria::esfera(), std::move(material), vec3(0.0f), vec3(2.0f * radio));
    _bola->set_name("Bola");
    _luz = add<engine::PointLight3D>("Luz");
    _luz->color = color;
    _luz->energy = 1.4f;
    _luz->range = 3.2f;

    _centro = position();
    // Hit or miss, it is gone after its time, through pauses and hit-stops.
    tree()->create_timer(this, VIDA, [this] { queue_free(); }, true);
}

void Proyectil::physics_update(double dt) {
    if (comun::Servicios::congelado(*this)) return;
    if (!_lanzado) {
        // The weave runs across the velocity its thrower gave it.
        _lanzado = true;
        const vec3 plano(vel.z, 0.0f, -vel.x);
        const float largo = glm::length(plano);
        _eje = largo > 1e-6f ? plano / largo : vec3(0.0f);
    }
    _reloj += dt;
    _centro += vel * float(dt);
    set_position(_centro + _eje * (std::sin(FRECUENCIA * float(_reloj)) * serpentea));
    _bola->set_scale(vec3(2.0f * radio));

    Velandro* j = jugador.get();
    if (!j) return;
    const vec3 d = j->global_position() + ALTURA_BLANCO - global_position();
    if (glm::length(d) < radio + ALCANCE) {
        const vec3 aqui = global_position();
        jugador.reset();
        queue_free();
        j->recibir_golpe(aqui);
    }
}

} // namespace senderos
