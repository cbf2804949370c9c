/*
 * Builds a glowing ball in its kind's colour, starts the timer that removes it, and passes each
 * physics step to `_volar` unless the hit-stop is on. As the timer runs on while the flight is
 * frozen, a hit-stop costs the ball part of its distance.
 */
#include "comun/Proyectil.h"

#include "comun/Servicios.h"
#include "comun/Utileria.h"
#include "engine/core/SceneTree.h"
#include "engine/render/MeshInstance3D.h"

namespace comun {

namespace {

using glm::vec3;

constexpr vec3 FUEGO{0.91f, 0.34f, 0.16f};
constexpr vec3 ONDA{0.66f, 0.94f, 0.9f};
constexpr vec3 OSCURO{0.62f, 0.14f, 0.1f};

} // namespace

Proyectil::Proyectil(std::string t, double vida) : Node3D("Proyectil"), tipo(std::move(t)), _vida(vida) {}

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
    // `radio` is read here once, so it must be set before the ball enters; 0.3 gives a scale of
    // 0.6.
    _bola = Utileria::pieza(*this, Utileria::esfera(), std::move(material), vec3(0.0f), vec3(2.0f * radio));
    _bola->set_name("Bola");
    // Hit or miss, it is gone after its time, through pauses and hit-stops.
    tree()->create_timer(this, _vida, [this] { queue_free(); }, true);
}

void Proyectil::physics_update(double dt) {
    if (Servicios::congelado(*this)) return;
    _volar(dt);
}

} // namespace comun
