#include "senderos/guiones/Takuru.h"

#include "comun/Colores.h"
#include "comun/Estados.h"
#include "comun/Servicios.h"
#include "engine/core/Rng.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Utileria.h"
#include "senderos/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace senderos {

namespace {

using comun::Colores;
using glm::vec3;

// Reach of the hit while it rises, from its base.
constexpr float GOLPE_HORIZONTAL = 1.5f;
constexpr float GOLPE_VERTICAL = 2.2f;
constexpr vec3 POLVO{0.0f, 0.3f, 0.0f};
// Its clock runs in steps of 1/60: a time reached is compared with a hair of slack.
constexpr double HOLGURA = comun::Estados::HOLGURA;

} // namespace

Takuru::Takuru(Contexto& contexto) : StaticBody("Takuru"), mundo(contexto) {
    add_box({ANCHO, ALTURA, ANCHO}, {0.0f, ALTURA / 2, 0.0f});
    set_enabled(false);  // solid only once it has risen
    _piezas = add<engine::Node3D>("Piezas");
    _piezas->set_scale({1.0f, MINIMA, 1.0f});
}

uint64_t Takuru::semilla_de(const vec3& p) {
    return uint64_t(std::floor(std::abs(double(p.x)) * 97.0 + std::abs(double(p.z)) * 31.0));
}

// Its place is known now (its look is seeded by it).
void Takuru::ready() { _armar_aspecto(); }

void Takuru::_armar_aspecto() {
    engine::Rng rng(semilla_de(global_position()));
    _inclinacion = float(rng.randf_range(-0.18, 0.18));
    engine::Node3D& p = *_piezas;

    // Five stacked lumps narrowing upward, each a little darker.
    for (int i = 0; i < 5; ++i) {
        const float t = float(i) / 4.0f;
        const float ancho = 1.3f - 0.9f * t;
        const float alto = 0.62f - 0.18f * t;
        const float y = 0.16f + 0.88f * ALTURA * t;
        const float x = 0.18f * std::sin(2.4f * t) + _inclinacion * 2.0f * t;
        Utileria::pieza(p, Utileria::esfera(), Utileria::mate(Colores::oscurecer(TIERRA, 0.05f * float(i)), SATURACION),
                        {x, y, 0.0f}, {ancho, alto, ancho});
    }
    // Six small lumps around the column, each placed by one random number.
    const engine::MaterialPtr claro = Utileria::mate(Colores::aclarar(TIERRA, 0.06f), SATURACION);
    for (int i = 0; i < 6; ++i) {
        const float u = float(rng.randf());
        const float a = u * glm::two_pi<float>();
        const float d = 0.55f - 0.3f * u;
        Utileria::pieza(p, Utileria::esfera(), claro, {std::cos(a) * d, 0.25f + 1.76f * u, std::sin(a) * d},
                        {0.32f, 0.24f, 0.3f});
    }
}

void Takuru::physics_update(double dt) {
    if (_hundida || comun::Servicios::congelado(*this)) return;
    _reloj += dt;

    if (_subiendo) {
        const bool arriba = _reloj + HOLGURA >= SALIDA;
        const float escala = arriba ? 1.0f : std::max(MINIMA, float(_reloj / SALIDA));
        _piezas->set_scale({1.0f, escala, 1.0f});
        if (Velandro* j = jugador.get(); j && !_golpeo) {
            const vec3 d = j->global_position() - global_position();
            if (std::hypot(d.x, d.z) < GOLPE_HORIZONTAL && std::abs(d.y) < GOLPE_VERTICAL) {
                _golpeo = true;
                j->recibir_golpe(global_position());
            }
        }
        if (arriba) {
            _subiendo = false;
            set_enabled(true);
        }
        return;
    }

    if (_reloj + HOLGURA < DURA) return;

    // Sinking.
    set_enabled(false);
    const double k = std::clamp((_reloj - DURA) / HUNDIDA, 0.0, 1.0);
    const bool abajo = _reloj + HOLGURA >= DURA + HUNDIDA;
    const float kf = abajo ? 1.0f : float(k);
    _piezas->set_scale({1.0f - 0.3f * kf, std::max(MINIMA, 1.0f - kf), 1.0f - 0.3f * kf});
    if (abajo) {
        _hundida = true;
        mundo.polvo_en(global_position() + POLVO);
        queue_free();
    }
}

} // namespace senderos
