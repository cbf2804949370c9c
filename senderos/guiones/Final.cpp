#include "senderos/guiones/Final.h"

#include "comun/Arasy.h"
#include "comun/Estados.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Utileria.h"
#include "senderos/guiones/Velandro.h"

#include <algorithm>
#include <cmath>

namespace senderos {

namespace {

using glm::vec3;

constexpr vec3 VESTIDO{0.949f, 0.918f, 0.839f};
constexpr vec3 CINTO{0.85f, 0.83f, 0.76f};
constexpr vec3 PIEL{0.72f, 0.48f, 0.32f};
constexpr vec3 PELO{0.09f, 0.07f, 0.12f};
constexpr float RUGOSIDAD = 0.95f;

constexpr vec3 COLOR_LUZ_KERANA{1.0f, 0.94f, 0.75f};
constexpr glm::vec4 VELO{1.0f, 0.94f, 0.74f, 0.85f};  // the warm tint, at its thickest
constexpr double VELO_SEGUNDOS = 0.2;

// Her clock runs in steps of 1/60: a time reached is compared with a hair of slack.
bool llego(double reloj, double cuando) { return reloj + comun::Estados::HOLGURA >= cuando; }

engine::MaterialPtr lisa(const vec3& color) { return engine::Material::flat(glm::vec4(color, 1.0f), RUGOSIDAD); }

} // namespace

Final::Final(Contexto& contexto) : Node3D("Final"), mundo(contexto) {
    _armar_kerana();
    _armar_luna();
}

void Final::_armar_kerana() {
    // A small figure of spheres about 1.45 m tall facing south (+z).
    _kerana = add<engine::Node3D>("Kerana");
    engine::Node3D& k = *_kerana;
    const engine::MeshPtr bola = Utileria::esfera();
    auto parte = [&](const vec3& color, const vec3& lugar, const vec3& escala, const vec3& giro = vec3(0.0f)) {
        Utileria::pieza(k, bola, lisa(color), lugar, escala, giro);
    };
    parte(VESTIDO, {0.0f, 0.38f, 0.0f}, {0.6f, 0.78f, 0.54f});    // the long skirt
    parte(VESTIDO, {0.0f, 0.84f, 0.0f}, {0.42f, 0.5f, 0.34f});    // the bodice
    parte(CINTO, {0.0f, 0.68f, 0.0f}, {0.45f, 0.08f, 0.37f});
    parte(PIEL, {-0.25f, 0.82f, 0.02f}, {0.12f, 0.44f, 0.12f}, {0.0f, 0.0f, -0.2f});
    parte(PIEL, {0.25f, 0.82f, 0.02f}, {0.12f, 0.44f, 0.12f}, {0.0f, 0.0f, 0.2f});
    parte(PIEL, {0.0f, 1.25f, 0.02f}, {0.3f, 0.32f, 0.3f});       // the head
    parte(PELO, {0.0f, 1.29f, -0.05f}, {0.33f, 0.33f, 0.3f});     // hair over the back of it
    parte(PELO, {-0.15f, 1.05f, -0.03f}, {0.09f, 0.44f, 0.09f});  // two long locks
    parte(PELO, {0.15f, 1.05f, -0.03f}, {0.09f, 0.44f, 0.09f});
    parte(PELO, {-0.06f, 1.27f, 0.16f}, {0.05f, 0.06f, 0.04f});   // the eyes
    parte(PELO, {0.06f, 1.27f, 0.16f}, {0.05f, 0.06f, 0.04f});
    auto* luz = k.add<engine::PointLight3D>("Luz");
    luz->set_position({0.0f, 1.2f, 0.0f});
    luz->color = COLOR_LUZ_KERANA;
    luz->energy = LUZ_KERANA;
    luz->range = 11.0f;
}

void Final::_armar_luna() {
    // High over the arena's north; it comes down with the ending.
    auto* arasy = add<comun::Arasy>(comun::Arasy::Forma{
        .disco = vec3(6.0f), .halo = vec3(9.0f), .halo_detras = 0.0f, .alcance_luz = 60.0f});
    arasy->set_position({0.0f, LUNA_ARRIBA, -LUNA_AL_NORTE});
    _luna = arasy;
    _luz_luna = arasy->luz();
}

void Final::ready() {
    if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->vo_kerana();
    mundo.avisar("KERANA", "Andá con ella", 4.0);
}

bool Final::_cue(const char* nombre, double cuando) {
    if (!llego(_reloj, cuando) || _dados.contains(nombre)) return false;
    _dados.insert(nombre);
    return true;
}

void Final::physics_update(double dt) {
    if (_terminado || comun::Servicios::congelado(*this)) return;
    comun::Sonido* sonido = comun::Servicios::sonido(*this);

    if (!_empezado) {
        // She floats on the game's clock while she waits.
        _kerana->set_position({0.0f, 0.06f * std::sin(2.4f * float(tree()->game_time())), 0.0f});
        const Velandro* j = jugador.get();
        if (!j) return;
        const vec3 d = j->global_position() - global_position();
        if (std::hypot(d.x, d.z) >= CERCA) return;
        _empezado = true;
        if (sonido) sonido->vo_kerana();
        mundo.avisar("¡AGUYJE VELANDRO HA ARASY, PEJU HAGUÉRE!", "¡Gracias Velandro y Arasy, por haber venido!", 3.5);
        return;
    }

    _reloj += dt;
    // The greeting holds until the clock has passed ENCUENTRO.
    if (_reloj <= ENCUENTRO + comun::Estados::HOLGURA) {
        _kerana->set_position({0.0f, 0.06f * std::sin(2.4f * float(_reloj)), 0.0f});
        if (_cue("check", CHECK) && sonido) sonido->check();
        return;
    }

    _bajar_luna();
    if (_cue("kaa", KAA) && sonido) sonido->kaa();
    if (_cue("kaa_otra", KAA_OTRA)) {
        if (sonido) sonido->kaa();
        mundo.sacudir(0.18f);
    }
    if (_cue("vida", VIDA) && sonido) sonido->vida();
    if (_cue("victoria", VICTORIA) && sonido) sonido->victoria();

    if (llego(_reloj, FIN)) {
        _terminado = true;
        mundo.avisar("VELANDRO HA KERANA", "Hasta acá llega el camino", 8.0);
    }
}

void Final::_bajar_luna() {
    const double k = std::clamp((_reloj - ENCUENTRO) / ANIM, 0.0, 1.0);
    const double baja = 1.0 - std::pow(1.0 - k, 2.5);  // fast at first, settling down
    _luna->set_position({0.0f, float(LUNA_ARRIBA + (LUNA_ABAJO - LUNA_ARRIBA) * baja), -LUNA_AL_NORTE});
    _luz_luna->energy = float(LUZ_LUNA * k);
    // Renewed on every step, the veil thickens as the moon comes down.
    mundo.tintar({VELO.x, VELO.y, VELO.z, float(VELO.w * k)}, VELO_SEGUNDOS);
}

} // namespace senderos
