#include "senderos/guiones/Velandro.h"

#include "comun/Acciones.h"
#include "comun/Congelador.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Vibracion.h"
#include "engine/core/SceneTree.h"
#include "engine/render/BurstParticles3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "senderos/guiones/Angulo.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Contexto.h"
#include "comun/AuraDeEscudo.h"
#include "comun/CuerpoVelandro.h"
#include "comun/MarcaDeSueno.h"
#include "comun/Polvo.h"
#include "comun/SombraSuave.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace senderos {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr double GOLPE_DORMIDO = 45.0 / 60.0;  // invulnerable after being woken by a hit
constexpr double GOLPE_ESCUDO = 1.0;           // invulnerable after the shield took a hit
constexpr double CONGELA_RAYO = 5.0 / 60.0;
constexpr double CONGELA_GOLPE = 8.0 / 60.0;
constexpr float GIRA_SOBRE = 0.6f;     // slower than this he keeps his facing
constexpr float ANDA_SOBRE = 0.5f;     // faster than this on the floor he waddles
constexpr float CON_EJE = 0.01f;       // squared axis length that counts as input
constexpr float LAZO_INPUT = 0.25f;    // what is left of his own will while lassoed
constexpr float LAZO_TIRON = 0.95f;    // the lasso's pull, as a share of his top speed

constexpr vec4 TINTE_CONFUSION{0.94f, 0.36f, 0.72f, 0.3f};
constexpr vec4 TINTE_SUENO{0.99f, 0.85f, 0.4f, 0.34f};

// The dust of a hard landing.
constexpr comun::Polvo POLVO{12, 0.45f, 0.9f, {0.0f, 0.4f, 0.0f}, 75.0f, 1.2f, 2.6f, {0.0f, -6.0f, 0.0f},
                             0.05f, 0.11f, {0.72f, 0.62f, 0.48f}};

// v moved toward `meta` by at most `paso` (the length of the change, not per axis).
vec2 acercar(const vec2& v, const vec2& meta, float paso) {
    const vec2 d = meta - v;
    const float largo = glm::length(d);
    if (largo <= paso || largo <= 0.0f) return meta;
    return v + d * (paso / largo);
}

bool finito(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

Velandro::Velandro(Contexto& contexto) : CharacterBody("Velandro"), mundo(contexto) {
    set_capsule(RADIO, ALTO, {0.0f, ALTO / 2, 0.0f});
    set_max_floor_angle(glm::radians(50.0f));
    set_snap_length(0.4f);

    _malla = add<CuerpoVelandro>();

    _polvo = add<engine::BurstParticles3D>("Polvo");
    POLVO.aplicar(*_polvo);
    _polvo->emit_on_ready = false;  // idle until a hard landing

    _sombra = add<comun::SombraSuave>();
    _colocar_sombra();
}

// ---------------------------------------------------------------- services and world

comun::Sonido* Velandro::_sonido() const { return comun::Servicios::sonido(*this); }

Camara* Velandro::_camara() const { return mundo.camara(); }

// ---------------------------------------------------------------- the physics step

void Velandro::direcciones(vec3& adelante, vec3& derecha) const {
    adelante = {0.0f, 0.0f, -1.0f};
    derecha = {1.0f, 0.0f, 0.0f};
    const Camara* camara = _camara();
    if (!camara) return;
    const glm::mat3 ejes = camara->global_transform().basis;
    vec3 f = -ejes[2];
    f.y = 0.0f;
    const float f2 = glm::dot(f, f);
    if (f2 >= 0.001f) adelante = f / std::sqrt(f2);
    vec3 d = ejes[0];
    d.y = 0.0f;
    const float d2 = glm::dot(d, d);
    if (d2 > 0.001f) derecha = d / std::sqrt(d2);
    // In the front view the camera looks at his face: his forward is toward it.
    if (camara->modo == 2) {
        adelante = -adelante;
        derecha = -derecha;
    }
}

void Velandro::physics_update(double paso) {
    const float dt = float(paso);
    if (comun::Servicios::congelado(*this)) return;

    vec3 v = velocity();
    if (muerto) {
        // Falling through everything, with no collisions at all.
        v.y = std::max(v.y - GRAVEDAD * dt, -VEL_MAX_Y);
        set_velocity(v);
        set_global_position(global_position() + v * dt);
        return;
    }

    if (queda(dormido)) {
        dormido -= paso;
        if (!_zetas) _zetas = add<comun::MarcaDeSueno>();
        _zetas->show();
        _zetas->avanzar(dt);
        _orientar_zetas();
        const vec2 h = acercar({v.x, v.z}, {0.0f, 0.0f}, FRENO * dt);
        v = {h.x, std::max(v.y - GRAVEDAD * dt, -VEL_MAX_Y), h.y};
        set_velocity(v);
        move_and_slide(paso);
        _colocar_sombra();
        return;
    }
    if (_zetas) _zetas->hide();

    // Where he wants to go, relative to the camera (keys, pad and touch stick alike).
    using comun::Acciones;
    engine::Input& entrada = tree()->input();
    vec2 eje = entrada.get_vector(Acciones::IZQUIERDA, Acciones::DERECHA, Acciones::ATRAS, Acciones::ADELANTE);
    if (glm::dot(eje, eje) > 1.0f) eje = glm::normalize(eje);
    if (queda(confundido)) {
        confundido -= paso;
        eje = -eje;
    }

    vec3 adelante, derecha;
    direcciones(adelante, derecha);
    vec3 deseada = (derecha * eje.x + adelante * eje.y) * VEL_MAX;
    if (queda(lazo)) {
        lazo -= paso;
        deseada = deseada * LAZO_INPUT + lazo_dir * (VEL_MAX * LAZO_TIRON);
    }
    const float a = glm::dot(eje, eje) > CON_EJE ? ACELERACION : FRENO;
    vec2 h = acercar({v.x, v.z}, {deseada.x, deseada.z}, a * dt);
    if (queda(empuje)) {
        empuje -= paso;
        h = vec2(empuje_dir.x, empuje_dir.z) * VEL_MAX;
    }

    // He turns to face where he runs, unless barely moving.
    if (glm::length(h) > GIRA_SOBRE) encare = Angulo::acercar(encare, std::atan2(h.x, h.y), GIRO * dt);
    _colocar_malla();

    // A jump needs a request still remembered and a floor stood on a moment ago.
    if (_salto.saltar(entrada.is_just_pressed(Acciones::SALTAR), is_on_floor(), paso)) {
        v.y = VEL_SALTO;
        if (auto* s = _sonido()) s->salto();
    }

    // Invulnerability counts down before a strike, so the time a boss's
    // hit by this step's strike grants runs as long as the cooldown the
    // strike starts: it never ends a step before he can strike again.
    if (queda(invulnerable)) invulnerable -= paso;
    if (queda(espera_rayo)) espera_rayo -= paso;
    // A request during the cooldown is dropped, not kept.
    if (entrada.is_just_pressed(Acciones::RAYO) && !queda(espera_rayo)) _rayo();

    _malla->parpadear(invulnerable);

    // Holding "saltar" on the way up makes the jump longer.
    const float g = entrada.is_pressed(Acciones::SALTAR) && v.y > 0 ? GRAVEDAD_SOSTENIDA : GRAVEDAD;
    v.y = std::max(v.y - g * dt, -VEL_MAX_Y);

    const bool en_el_aire = !is_on_floor();
    const float caida = -v.y;
    pies_antes = global_position().y;
    set_velocity({h.x, v.y, h.y});
    move_and_slide(paso);

    if (is_on_floor() && en_el_aire && caida > CAIDA_FUERTE) {
        if (auto* s = _sonido()) s->pisada();
        _polvo->restart();
    }
    if (velocity().y > 0) mundo.golpe_arriba(global_position() + CORONILLA);
    if (global_position().y < ALTURA_MORTAL) morir();

    _chanfle(dt);
    _colocar_sombra();
}

void Velandro::_rayo() {
    espera_rayo = comun::Servicios::ajustes(*this).asistencia_rayo ? 0.0 : ESPERA_RAYO;
    comun::Vibracion::RAYO.sentir(*this);
    if (auto* s = _sonido()) {
        s->trueno();
        s->vo_velandro();
    }
    if (comun::Congelador* congelador = comun::Servicios::congelador(*this)) congelador->golpe(CONGELA_RAYO);
    // The strike is centred on him; what it reaches is the world's business.
    mundo.caer_rayo(global_position());
}

// ---------------------------------------------------------------- body, shadow, marker

void Velandro::_colocar_malla() {
    _malla->set_transform(
        engine::Transform3D::scaled_then_rotated({0.0f, _alzada, 0.0f}, vec3(1.0f), {0.0f, encare, _balanceo}));
}

void Velandro::_chanfle(float dt) {
    const vec3 v = velocity();
    const float rapidez = std::sqrt(v.x * v.x + v.z * v.z);
    if (is_on_floor() && rapidez > ANDA_SOBRE) {
        _fase += dt * rapidez * 2.2f;
        _alzada = std::abs(std::sin(_fase)) * 0.055f;
        _balanceo = std::sin(_fase) * 0.045f;
    } else {
        _fase = 0.0f;
        const float k = std::min(dt * 10.0f, 1.0f);
        _alzada -= _alzada * k;
        _balanceo -= _balanceo * k;
    }
    _colocar_malla();
}

void Velandro::_colocar_sombra() {
    // It stays on the trail's floor level whatever he stands on.
    _sombra->poner(global_position().y);
}

void Velandro::_orientar_zetas() {
    const Camara* camara = _camara();
    _zetas->orientar(camara ? camara->global_transform().basis : glm::mat3(1.0f));
}

void Velandro::update(double) {
    // The camera moves every frame: keep the sleep marker facing it.
    if (_zetas && _zetas->visible()) _orientar_zetas();
}

// ---------------------------------------------------------------- operations

void Velandro::rebotar() {
    vec3 v = velocity();
    v.y = tree() && tree()->input().is_pressed(comun::Acciones::SALTAR) ? BOTE_SOSTENIDO : BOTE;
    set_velocity(v);
    comun::Vibracion::PISOTON.sentir(*this);  // he bounces off what he stomped
}

void Velandro::empujar(const vec3& desde, double segundos) {
    if (!finito(desde) || !std::isfinite(segundos)) return;
    vec3 dir = global_position() - desde;
    dir.y = 0.0f;
    // Pushed from right where he stands: straight backward from his facing.
    if (glm::dot(dir, dir) < 0.01f) dir = -vec3(std::sin(encare), 0.0f, std::cos(encare));
    empuje_dir = glm::normalize(dir);
    empuje = segundos;
}

void Velandro::confundir(double segundos) {
    if (!std::isfinite(segundos)) return;
    confundido = std::max(confundido, segundos);
    mundo.tintar(TINTE_CONFUSION, segundos);
}

void Velandro::adormecer(double segundos) {
    if (queda(invulnerable) || !std::isfinite(segundos)) return;
    dormido = std::max(dormido, segundos);
    mundo.tintar(TINTE_SUENO, segundos);
}

void Velandro::enlazar(const vec3& hacia, double segundos) {
    if (!finito(hacia) || !std::isfinite(segundos)) return;
    const vec3 plano{hacia.x, 0.0f, hacia.z};
    if (glm::length(plano) < 0.01f) return;
    lazo_dir = glm::normalize(plano);
    lazo = std::max(lazo, segundos);
}

void Velandro::dar_escudo() {
    if (escudo) return;
    escudo = true;
    _aura = add<comun::AuraDeEscudo>();
}

void Velandro::_quitar_aura() {
    escudo = false;
    if (!_aura) return;
    _aura->hide();
    _aura->queue_free();
    _aura = nullptr;
}

void Velandro::recibir_golpe(const vec3&) {
    if (queda(invulnerable) || muerto) return;
    if (comun::Servicios::ajustes(*this).asistencia_sin_dano) return;  // the no-damage assist
    comun::Vibracion::GOLPE.sentir(*this);
    if (queda(dormido)) {
        dormido = 0;
        invulnerable = GOLPE_DORMIDO;
        if (auto* s = _sonido()) s->golpe();
        return;
    }
    if (escudo) {
        _quitar_aura();
        invulnerable = GOLPE_ESCUDO;
        if (auto* s = _sonido()) s->golpe();
        return;
    }
    if (comun::Congelador* congelador = comun::Servicios::congelador(*this)) congelador->golpe(CONGELA_GOLPE);
    morir();
}

void Velandro::morir() {
    if (muerto) return;
    muerto = true;
    leave_all_layers();
    _quitar_aura();
    calmar();
    if (_zetas) _zetas->hide();  // his sleep ends with him
    _malla->show();
    set_velocity({0.0f, VEL_MUERTE, 0.0f});
    if (auto* s = _sonido()) s->golpe();
    mundo.perder_vida();
}

} // namespace senderos
