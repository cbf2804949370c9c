/*
 * Builds a trail flag that waits furled and grey until the player comes near, then lights up,
 * registers its position with the world and shows a message. The cloth's pose has two writers once
 * lit: the tween sets its scale, while the per-frame update sets its turn and height. Both store
 * their part in fields and rebuild the whole transform from them, so neither undoes the other.
 */
#include "senderos/guiones/Bandera.h"

#include "comun/Colores.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Utileria.h"
#include "senderos/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace senderos {

namespace {

using comun::Colores;
using glm::vec3;

constexpr float ALTO_PALO = 2.4f;
constexpr float ANILLO_PIEDRAS = 0.42f;
constexpr double ABRE = 0.18;     // seconds to the unfurl's overshoot
constexpr double ASIENTA = 0.22;  // seconds from there to full size

} // namespace

Bandera::Bandera(Contexto& contexto) : Node3D("Bandera"), mundo(contexto) {}

void Bandera::ready() {
    // The pole, a little thicker at its foot.
    Utileria::pieza(*this, Utileria::cono(0.07f, 0.09f), Utileria::mate(PALO), {0.0f, ALTO_PALO / 2, 0.0f},
                    {1.0f, ALTO_PALO, 1.0f});
    // Six flattened stones in a ring round its foot.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * glm::two_pi<float>() / 6.0f;
        // Stones 1 and 4 are darkened by 0.06, 2 and 5 by 0.12, so opposite stones match.
        const float oscuro = i % 3 == 1 ? 0.06f : i % 3 == 2 ? 0.12f : 0.0f;
        Utileria::pieza(*this, Utileria::esfera(), Utileria::mate(Colores::oscurecer(PIEDRA, oscuro)),
                        {std::cos(a) * ANILLO_PIEDRAS, 0.06f, std::sin(a) * ANILLO_PIEDRAS}, {0.3f, 0.16f, 0.26f},
                        {0.0f, -a, 0.0f});
    }
    // The cloth, grey and furled, hanging from the top on one side.
    _material_tela = Utileria::mate(TELA_GRIS);
    _tela = Utileria::pieza(*this, Utileria::caja(), _material_tela, LUGAR_TELA, TELA * PLEGADA);
    _tela->set_name("Tela");
    _colocar_tela();
    // A light by the cloth, dark until it is lit.
    _luz = add<engine::PointLight3D>("Luz");
    _luz->set_position(LUGAR_TELA + vec3(0.0f, 0.0f, 0.3f));
    _luz->color = color;
    _luz->energy = 0.0f;
    _luz->range = 7.0f;
}

void Bandera::_colocar_tela() {
    _tela->set_transform(engine::Transform3D::scaled_then_rotated({LUGAR_TELA.x, _altura_tela, LUGAR_TELA.z},
                                                                  TELA * _escala_tela, {0.0f, 0.0f, _giro_tela}));
}

void Bandera::update(double dt) {
    // The clock also runs while unlit, so the sway starts at whatever phase it has reached.
    _reloj += dt;
    const float t = float(_reloj);
    if (encendida) {
        _giro_tela = 0.1f * std::sin(3.4f * t);
        _altura_tela = LUGAR_TELA.y + 0.04f * std::sin(2.2f * t);
        _colocar_tela();
        // The light swings between 1.05 and 1.75 and so never goes dark again while lit.
        _luz->energy = 1.4f + 0.35f * std::sin(2.6f * t);
        return;
    }
    const Velandro* j = jugador.get();
    if (!j) return;
    const vec3 d = j->global_position() - global_position();
    // Height is tested apart from ground distance, so the reach is an upright cylinder; a player
    // passing far above or below does not light it.
    if (std::hypot(d.x, d.z) < ALCANCE && std::abs(d.y) < ALCANCE_VERTICAL) _encender();
}

void Bandera::_encender() {
    // Set first, this flag sends later updates down the swaying branch, so the sound, the message
    // and the tween are not started again.
    encendida = true;
    _material_tela->color = glm::vec4(color, 1.0f);
    _material_tela->emission = color;
    _material_tela->emission_energy = BRILLO_TELA;
    if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->check();
    mundo.tocar_banderin(global_position());
    mundo.avisar("Banderín", "desde acá volvés si caés", 2.2);

    // The cloth unfurls past its size and settles.
    auto poner = [this](vec3 escala) {
        _escala_tela = escala;
        _colocar_tela();
    };
    // The two steps run one after the other, 0.40 seconds in all, and the second starts at the
    // scale where the first ends, so the cloth does not jump.
    tree()->create_tween(this)
        .method(poner, _escala_tela, DESPLEGADA, ABRE)
        .trans(engine::Trans::Back)
        .ease(engine::Ease::Out)
        .method(poner, DESPLEGADA, vec3(1.0f), ASIENTA);
}

} // namespace senderos
