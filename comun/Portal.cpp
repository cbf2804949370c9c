/*
 * Builds a ring, an opening and a light under one body node, then moves that node as a whole. The
 * growth tween writes `_tamano` and the frame update writes `_vaiven`; both go through
 * `_colocar_cuerpo`, which sets the two together, so neither wipes out the other's part. The tween
 * chain ends by setting `abierto`, and only then does the update ask `_lo_cruza`. The first
 * crossing sets `_usado`, plays the sound and hands over to the world.
 */
#include "comun/Portal.h"

#include "comun/Colores.h"
#include "comun/Contexto.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Utileria.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace comun {

namespace {

using glm::vec3;

constexpr int PIEDRAS = 20;
constexpr float RADIO_X = 1.05f;  // the ring's half width
constexpr float RADIO_Y = 1.45f;  // and half height
constexpr vec3 BLOQUE{0.34f, 0.34f, 0.38f};
constexpr float ALFA_BOCA = 0.85f;
constexpr float BRILLO_BOCA = 3.0f;
constexpr float LUZ_FRENTE = 1.2f;
constexpr float LUZ_ENERGIA = 3.5f;

} // namespace

Portal::Portal(Contexto& contexto) : Node3D("Portal"), mundo(contexto) {}

void Portal::ready() {
    _cuerpo = add<engine::Node3D>("Cuerpo");
    engine::Node3D& c = *_cuerpo;

    // The ring: stone blocks on an ellipse, each turned to follow it.
    for (int i = 0; i < PIEDRAS; ++i) {
        // Stones stand 18 degrees apart: stone 5 has a quarter turn and sits at the top, at height
        // 1.55 + 1.45 = 3.0.
        const float a = float(i) * glm::two_pi<float>() / float(PIEDRAS);
        const vec3 tono = Colores::oscurecer(PIEDRA, 0.12f * std::abs(std::sin(3.0f * a)));
        Utileria::pieza(c, Utileria::caja(), Utileria::mate(tono), {std::cos(a) * RADIO_X, ALTO_CENTRO + std::sin(a) * RADIO_Y, 0.0f}, BLOQUE,
              {0.0f, 0.0f, a});
    }

    // The opening: a flattened glowing sphere just behind the ring.
    auto boca = Utileria::mate(LUZ);
    boca->color.w = ALFA_BOCA;
    boca->blend = engine::BlendMode::Alpha;
    boca->emission = LUZ;
    boca->emission_energy = BRILLO_BOCA;
    boca->casts_shadow = false;
    _boca = Utileria::pieza(c, Utileria::esfera(), std::move(boca), {0.0f, ALTO_CENTRO, -0.12f},
                  {ANCHO_BOCA, ALTO_BOCA, HONDO_BOCA});
    _boca->set_name("Boca");

    // The light in front of it.
    _luz = c.add<engine::PointLight3D>("Luz");
    _luz->set_position({0.0f, ALTO_CENTRO, LUZ_FRENTE});
    _luz->color = LUZ;
    _luz->energy = LUZ_ENERGIA;
    _luz->range = 12.0f;

    // Applied before the tween first runs, so the body starts at INICIAL and not at full size.
    _colocar_cuerpo();

    // It grows with an overshoot, then opens a moment later.
    tree()->create_tween(this)
        .method(
            [this](float s) {
                _tamano = s;
                _colocar_cuerpo();
            },
            INICIAL, 1.0f, CRECE)
        .trans(engine::Trans::Back)
        .ease(engine::Ease::Out)
        .interval(ABRE)
        .callback([this] { abierto = true; });
}

void Portal::_colocar_cuerpo() { _cuerpo->set_rotation_and_scale({0.0f, _vaiven, 0.0f}, vec3(_tamano)); }

void Portal::update(double dt) {
    _reloj += dt;
    const float t = float(_reloj);
    const float pulso = 1.0f + 0.06f * std::sin(2.6f * t);
    _boca->set_scale({ANCHO_BOCA * pulso, ALTO_BOCA * pulso, HONDO_BOCA});
    // Same rate and phase as the opening's pulse, so both swell together about every 2.4 seconds;
    // the energy stays between 2.6 and 4.4.
    _luz->energy = LUZ_ENERGIA + 0.9f * std::sin(2.6f * t);
    _vaiven = 0.1f * std::sin(0.7f * t);
    _colocar_cuerpo();

    if (!abierto || _usado || !_lo_cruza()) return;
    // Set before the world is told, so that no later frame can cross again.
    _usado = true;
    if (Sonido* s = Servicios::sonido(*this)) s->victoria();
    mundo.cruzar_portal();
}

} // namespace comun
