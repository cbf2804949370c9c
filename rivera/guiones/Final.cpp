/*
 * Plays the closing scene as a timeline stepped by `update`. It waits for a living player to come
 * near, then lets `_t` run through the meeting, the moon's descent and a rest, and stops for good
 * at the closing message. `_bajar_luna` works out the moon, its light and the glow from `_t`
 * alone, while flags keep each timed sound to one playing. The nodes are built in the constructor,
 * so they exist before `ready` runs.
 */
#include "rivera/guiones/Final.h"

#include "comun/Arasy.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Velandro.h"

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {

using glm::vec3;

constexpr vec3 VESTIDO{0.949f, 0.918f, 0.839f};
constexpr vec3 FAJA{0.85f, 0.83f, 0.76f};
constexpr vec3 PIEL{0.72f, 0.48f, 0.32f};
constexpr vec3 PELO{0.09f, 0.07f, 0.12f};
constexpr double CHECK = 0.45;

const engine::MeshPtr& esfera() {
    // One mesh, made on first use, serves all her parts. Its diameter is 1, so a part's scale is
    // its full size.
    static const engine::MeshPtr malla = engine::primitives::sphere(0.5f, 1.0f, 14, 8);
    return malla;
}

engine::MeshInstance3D* bola(engine::Node3D& padre, const vec3& color, const vec3& lugar, const vec3& escala) {
    auto m = engine::Material::flat(glm::vec4(color, 1.0f), 0.95f);
    auto* p = padre.add<engine::MeshInstance3D>("Parte", esfera(), m);
    p->set_transform(engine::Transform3D::scaled_then_rotated(lugar, escala, vec3(0.0f)));
    return p;
}

} // namespace

Final::Final(Contexto& contexto) : Node3D("Final"), mundo(contexto) { _cuerpo(); }

void Final::_cuerpo() {
    // Kerana, about 1.45 tall, facing the viewer (+z).
    _kerana = add<engine::Node3D>("Kerana");
    engine::Node3D& k = *_kerana;
    // The skirt is 0.62 tall and centred at 0.3, so it reaches 0.01 below the ground and leaves no
    // gap under her.
    bola(k, VESTIDO, {0.0f, 0.3f, 0.0f}, {0.62f, 0.62f, 0.5f});
    bola(k, VESTIDO, {0.0f, 0.72f, 0.0f}, {0.44f, 0.5f, 0.36f});
    bola(k, FAJA, {0.0f, 0.56f, 0.0f}, {0.48f, 0.1f, 0.4f});
    bola(k, PIEL, {-0.27f, 0.66f, 0.0f}, {0.11f, 0.44f, 0.11f});
    bola(k, PIEL, {0.27f, 0.66f, 0.0f}, {0.11f, 0.44f, 0.11f});
    bola(k, PIEL, {0.0f, 1.16f, 0.02f}, {0.32f, 0.36f, 0.32f});
    bola(k, PELO, {0.0f, 1.22f, -0.05f}, {0.36f, 0.34f, 0.32f});
    bola(k, PELO, {-0.17f, 1.0f, -0.04f}, {0.1f, 0.4f, 0.16f});
    bola(k, PELO, {0.17f, 1.0f, -0.04f}, {0.1f, 0.4f, 0.16f});
    // At z 0.15 these two break through the front of the head, toward the viewer.
    bola(k, PELO, {-0.1f, 1.18f, 0.15f}, {0.06f, 0.07f, 0.04f});
    bola(k, PELO, {0.1f, 1.18f, 0.15f}, {0.06f, 0.07f, 0.04f});
    // A child of the scene and not of her node, so the light stays still while she bobs.
    auto* luz = add<engine::PointLight3D>("Calidez");
    luz->color = {1.0f, 0.94f, 0.75f};
    luz->energy = LUZ_KERANA;
    luz->range = 9.0f;
    luz->set_position({0.0f, 1.0f, 1.0f});

    // Arasy, high above and behind her.
    auto* arasy = add<comun::Arasy>(comun::Arasy::Forma{
        .disco = {5.0f, 5.0f, 1.2f}, .halo = {7.2f, 7.2f, 0.6f}, .halo_detras = 0.6f, .alcance_luz = 40.0f});
    arasy->set_position({0.0f, LUNA_ALTO, -LUNA_ATRAS});
    _luna = arasy;
    _luz_luna = arasy->luz();
}

void Final::_sonar(const char* nombre) {
    // Without a sound service the scene goes on in silence.
    if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->tocar_por_nombre(nombre);
}

void Final::ready() {
    _sonar("vo_kerana");
    mundo.avisar("KERANA", "Andá con ella", 4.0);
}

void Final::update(double dt) {
    if (_terminado) return;
    _reloj += dt;
    if (!_empezado) {
        // The factors come to 2.4 radians a second, a bob of about 2.6 seconds, the same rate as
        // in the meeting.
        _kerana->set_position({0.0f, float(std::sin(_reloj * 1000.0 * 0.0024) * 0.06), 0.0f});
        const Velandro* j = jugador.get();
        // Only x is compared, so the player's height does not matter. With no player, or a dead
        // one, she goes on waiting.
        if (!j || j->muerto || std::abs(j->global_position().x - global_position().x) > CERCA) return;
        _empezado = true;
        _sonar("vo_kerana");
        mundo.avisar("¡AGUYJE VELANDRO HA ARASY, PEJU HAGUÉRE!", "¡Gracias Velandro y Arasy, por haber venido!",
                     ENCUENTRO);
        // Leaves `_t` at 0 for this frame; the meeting's clock starts on the next.
        return;
    }

    _t += dt;
    if (_t <= ENCUENTRO) {
        _kerana->set_position({0.0f, float(std::sin(2.4 * _t) * 0.06), 0.0f});
        if (!_check && _t >= CHECK) {
            _check = true;
            _sonar("check");
        }
        return;
    }
    // Runs on through the rest too: each glow lasts only BRILLO seconds, so it has to be asked for
    // again every frame to hold.
    _bajar_luna();
    _senales();
    // The sum is 3.5 + 4.17 + 1, about 8.67 seconds after the meeting began.
    if (_t >= ENCUENTRO + ANIM + REPOSO) {
        _terminado = true;
        mundo.avisar("VELANDRO HA KERANA", "Hasta acá llega el camino", 8.0);
    }
}

void Final::_bajar_luna() {
    const float k = float(std::clamp((_t - ENCUENTRO) / ANIM, 0.0, 1.0));
    // Fast at first and slow at the end: at k = 0.5 the moon has done 1 − 0.5^2.5 = 0.82 of the
    // way and stands near 10.4, while light and glow, linear in k, are at half.
    const float alto = LUNA_ALTO - (LUNA_ALTO - LUNA_BAJA) * (1.0f - std::pow(1.0f - k, 2.5f));
    _luna->set_position({0.0f, alto, -LUNA_ATRAS});
    _luz_luna->energy = LUZ_LUNA * k;
    mundo.tintar({1.0f, 0.94f, 0.74f, ALFA_BRILLO * k}, BRILLO);
}

void Final::_senales() {
    // Measured from the meeting's start, heard from the descent on.
    const double cuando[4] = {0.02, 70.0 / 60.0, 150.0 / 60.0, ANIM - 0.5};
    // The first call comes when `_t` is past 3.5, so the first three cues, due by 2.5, sound
    // together on that frame; the last waits until about 3.67.
    for (size_t i = 0; i < 4; ++i) {
        if (_senal[i] || _t < cuando[i]) continue;
        _senal[i] = true;
        switch (i) {
        case 0: _sonar("kaa"); break;
        case 1:
            _sonar("kaa");
            mundo.sacudir(0.18f);
            break;
        case 2: _sonar("vida"); break;
        default: _sonar("victoria"); break;
        }
    }
}

} // namespace rivera
