/*
 * Builds a checkpoint pennant from simple pieces and animates it from one clock. Each frame
 * refreshes the cloth's sway and height, then either pulses the light of a lit pennant or measures
 * how far the player is from an unlit one. Lighting starts a tween of the cloth's scale. That
 * tween and the frame update both place the cloth through one helper, which rebuilds the whole
 * transform from the stored angle, height and scale, so neither undoes the other's part.
 */
#include "rivera/guiones/Banderin.h"

#include "comun/Utileria.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Transform3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Velandro.h"

#include <cmath>

namespace rivera {

namespace {
using glm::vec3;
using comun::Utileria;
} // namespace

Banderin::Banderin(Contexto& contexto) : Node3D("Banderin"), mundo(contexto) {}

void Banderin::ready() {
    // A pole a little thinner at the top, rising from the tile's middle.
    Utileria::pieza(*this, Utileria::cono(0.055f, 0.075f), Utileria::mate(PALO), {0.0f, ALTO_PALO / 2.0f, ATRAS},
                    {1.0f, ALTO_PALO, 1.0f})
        ->set_name("Palo");

    _material_tela = Utileria::mate(APAGADO);
    _material_tela->emission = APAGADO;
    _material_tela->emission_energy = BRILLO_APAGADO;
    _tela = Utileria::pieza(*this, Utileria::caja(), _material_tela, LUGAR_TELA, TELA);
    _tela->set_name("Tela");

    _luz = add<engine::PointLight3D>("Luz");
    _luz->set_position({0.0f, 1.9f, 0.6f});
    _luz->color = PRENDIDO;
    _luz->energy = 0.0f;
    _luz->range = 7.0f;
}

void Banderin::_colocar_tela() {
    _tela->set_transform(engine::Transform3D::scaled_then_rotated({LUGAR_TELA.x, _altura, LUGAR_TELA.z},
                                                                  TELA * _escala, {0.0f, _giro, 0.0f}));
}

void Banderin::update(double dt) {
    _reloj += dt;
    const float t = float(_reloj);
    _giro = std::sin(3.4f * t) * 0.3f;
    _altura = LUGAR_TELA.y + std::sin(2.6f * t) * 0.02f;
    _colocar_tela();
    if (prendido) {
        // Swings between 1.7 and 2.7. The light stays at zero on the frame that lights the
        // pennant, since this branch first runs on the next one.
        _luz->energy = 2.2f + std::sin(3.0f * t) * 0.5f;
        return;
    }
    const Velandro* j = jugador.get();
    if (!j || j->muerto) return;
    const vec3 d = j->global_position() - global_position();
    if (std::abs(d.x) < ALCANCE_X && std::abs(d.y) < ALCANCE_Y) _prender();
}

void Banderin::_prender() {
    // The flag sends later updates down the lit branch, so the tween and the call to the world
    // happen once.
    prendido = true;
    _material_tela->color = glm::vec4(PRENDIDO, 1.0f);
    _material_tela->emission = PRENDIDO;
    _material_tela->emission_energy = BRILLO_PRENDIDO;
    // The cloth swells as it lights, and settles.
    auto poner = [this](float s) {
        _escala = s;
        _colocar_tela();
    };
    tree()->create_tween(this).method(poner, 1.0f, HINCHADA, HINCHA).method(poner, HINCHADA, 1.0f, ASIENTA);
    mundo.tocar_banderin(global_position());
}

} // namespace rivera
