#include "rivera/guiones/Velandro.h"

#include "comun/Acciones.h"
#include "comun/Congelador.h"
#include "comun/CuerpoVelandro.h"
#include "comun/Polvo.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "comun/Vibracion.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/BurstParticles3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Zetas.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {

using glm::vec3;

constexpr double GOLPE_DORMIDO = 45.0 / 60.0;  // invulnerable after being woken by a hit
constexpr double GOLPE_ESCUDO = 1.5;           // invulnerable after the shield took a hit
constexpr double CONGELA_RAYO = 5.0 / 60.0;
constexpr double CONGELA_GOLPE = 6.0 / 60.0;
constexpr double CONGELA_CAIDA = 2.0 / 60.0;
constexpr float EMPUJON_ESCUDO = 5.0f;  // the shield's nudge, toward the attacker
constexpr float TIRON_LAZO = Velandro::VEL_MAX_X * 0.9f;
constexpr float CON_EJE = float(Movimiento::CON_EJE);
constexpr vec3 APLASTADO{1.24f, 0.76f, 1.24f};

// The dust of a hard landing, thrown sideways and up.
constexpr comun::Polvo POLVO{12, 0.45f, 0.9f, {1.0f, 0.25f, 0.0f}, 60.0f, 1.2f, 2.6f, {0.0f, -6.0f, 0.0f},
                             0.05f, 0.11f, {0.72f, 0.62f, 0.48f}};

// What is left of a speed after `dt` seconds of friction (ROCE per 1/60 s).
float rozar(float v, float dt) { return v * std::pow(Velandro::ROCE, dt * 60.0f); }

// The angle `a` moved toward `meta` by the share `k` of the shorter way round.
float girar_hacia(float a, float meta, float k) {
    float d = std::fmod(meta - a + glm::pi<float>(), glm::two_pi<float>());
    if (d < 0.0f) d += glm::two_pi<float>();
    return a + (d - glm::pi<float>()) * k;
}

} // namespace

Velandro::Velandro(Contexto& contexto) : CharacterBody("Velandro"), mundo(contexto) {
    set_box(CAJA, {0.0f, CAJA.y / 2, 0.0f});
    lazo_dir = {1.0f, 0.0f, 0.0f};
    empuje_dir = {1.0f, 0.0f, 0.0f};

    _malla = add<comun::CuerpoVelandro>();
    _colocar_malla();

    _polvo = add<engine::BurstParticles3D>("Polvo");
    POLVO.aplicar(*_polvo);
    _polvo->emit_on_ready = false;  // idle until a hard landing
}

comun::Sonido* Velandro::_sonido() const { return comun::Servicios::sonido(*this); }

void Velandro::_congelar(double segundos) {
    if (comun::Congelador* congelador = comun::Servicios::congelador(*this)) congelador->golpe(segundos);
}

// ---------------------------------------------------------------- the physics step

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
        if (!_zetas) _zetas = add<Zetas>();
        _zetas->show();
        _zetas->avanzar(dt);
        set_velocity({rozar(v.x, dt), std::max(v.y - GRAVEDAD * dt, -VEL_MAX_Y), 0.0f});
        move_and_slide(paso);
        return;
    }
    if (_zetas) _zetas->hide();

    if (queda(lazo)) {
        lazo -= paso;
        v.x = lazo_dir.x * TIRON_LAZO;
    }
    if (queda(confundido)) confundido -= paso;

    using comun::Acciones;
    engine::Input& entrada = tree()->input();
    float eje = entrada.get_axis(Acciones::RIVERA_IZQUIERDA, Acciones::RIVERA_DERECHA);
    if (queda(confundido)) eje = -eje;
    // The level checker moves him by the same two steps (Movimiento).
    v.x = Movimiento::acelerar(v.x, eje, dt);
    if (std::abs(eje) > CON_EJE) mirando = eje > 0.0f ? 1 : -1;
    if (queda(empuje)) {
        empuje -= paso;
        v.x = empuje_dir.x * VEL_MAX_X;
    }

    // A jump needs a request still remembered and a floor stood on a moment ago.
    if (_salto.saltar(entrada.is_just_pressed(Acciones::RIVERA_SALTAR), is_on_floor(), paso)) {
        v.y = VEL_SALTO;
        if (auto* s = _sonido()) s->salto();
    }

    // Invulnerability counts down before a strike, so the time a boss's
    // hit by this step's strike grants runs as long as the cooldown the
    // strike starts: it never ends a step before he can strike again.
    if (queda(invulnerable)) invulnerable -= paso;
    if (queda(espera_rayo)) espera_rayo -= paso;
    // A request during the cooldown is dropped, not kept.
    if (entrada.is_just_pressed(Acciones::RIVERA_RAYO) && !queda(espera_rayo)) _rayo();

    _malla->parpadear(invulnerable);

    v.y = Movimiento::caer(v.y, entrada.is_pressed(Acciones::RIVERA_SALTAR), dt);

    const bool en_el_aire = !is_on_floor();
    const float caida = -v.y;
    vec3 p = global_position();
    pies_antes = p.y;
    set_velocity({v.x, v.y, 0.0f});
    move_and_slide(paso);
    // He never leaves the level's plane, whatever the colliders did.
    p = global_position();
    if (p.z != 0.0f) set_global_position({p.x, p.y, 0.0f});
    v = velocity();
    if (v.z != 0.0f) set_velocity({v.x, v.y, 0.0f});

    if (is_on_floor() && en_el_aire && caida > CAIDA_FUERTE) {
        _polvo->restart();
        _escala = APLASTADO;
        if (caida > CAIDA_DURISIMA) _congelar(CONGELA_CAIDA);
    }
    if (is_on_ceiling()) mundo.golpe_arriba(global_position());

    _chanfle(dt);

    p = global_position();
    // Thorns hurt like any hit, so the no-damage assist spares him them; falling does not.
    if (mundo.peligro_en(p.x, p.y + ALTO_PELIGRO) && !comun::Servicios::ajustes(*this).asistencia_sin_dano) morir();
    else if (p.y < ALTURA_MORTAL) morir();
}

void Velandro::_rayo() {
    espera_rayo = comun::Servicios::ajustes(*this).asistencia_rayo ? 0.0 : ESPERA_RAYO;
    comun::Vibracion::RAYO.sentir(*this);
    const vec3 p = global_position();
    float x = p.x + (mirando >= 0 ? ALCANCE_RAYO : -ALCANCE_RAYO);
    if (std::optional<vec3> jefe = mundo.jefe_a_tiro(p.x, mirando, BUSCA_JEFE)) x = jefe->x;
    if (auto* s = _sonido()) {
        s->trueno();
        s->vo_velandro();
    }
    _congelar(CONGELA_RAYO);
    mundo.caer_rayo({x, p.y, 0.0f});
}

// ---------------------------------------------------------------- squash and stretch

void Velandro::_chanfle(float dt) {
    vec3 meta(1.0f);
    if (!is_on_floor()) {
        const float e = 1.0f + std::min(std::abs(velocity().y) * 0.006f, 0.16f);
        meta = {1.0f / e, e, 1.0f / e};
    }
    _escala += (meta - _escala) * std::clamp(dt * 14.0f, 0.0f, 1.0f);
    _giro = girar_hacia(_giro, GIRO_CUERPO * float(mirando), std::clamp(dt * 16.0f, 0.0f, 1.0f));
    _colocar_malla();
}

void Velandro::_colocar_malla() {
    _malla->set_transform(engine::Transform3D::scaled_then_rotated(vec3(0.0f), _escala, {0.0f, _giro, 0.0f}));
}

// ---------------------------------------------------------------- operations

void Velandro::rebotar() {
    vec3 v = velocity();
    v.y = tree() && tree()->input().is_pressed(comun::Acciones::RIVERA_SALTAR) ? BOTE_SOSTENIDO : BOTE;
    set_velocity(v);
    comun::Vibracion::PISOTON.sentir(*this);  // he bounces off what he stomped
}

void Velandro::empujar(int direccion, double segundos) {
    if (!std::isfinite(segundos)) return;
    const int lado = direccion > 0 ? 1 : direccion < 0 ? -1 : -mirando;
    empuje_dir = {float(lado), 0.0f, 0.0f};
    empuje = segundos;
}

void Velandro::dar_escudo() {
    escudo = true;
    if (!_aura) {
        auto material = std::make_shared<engine::Material>(glm::vec4(0.36f, 0.86f, 0.42f, 0.24f));
        material->emission = {0.4f, 0.92f, 0.44f};
        material->emission_energy = 0.8f;
        material->blend = engine::BlendMode::Alpha;
        material->depth_write = false;
        material->casts_shadow = false;
        _aura = add<engine::MeshInstance3D>("Aura", comun::CuerpoVelandro::esfera(), material);
        _aura->set_casts_shadow(false);
        // The unit sphere has diameter 1: radii 0.75, 0.95, 0.75.
        _aura->set_transform(engine::Transform3D::scaled_then_rotated({0.0f, 0.75f, 0.0f}, {1.5f, 1.9f, 1.5f},
                                                                      vec3(0.0f)));
    }
    _aura->show();
}

void Velandro::_quitar_escudo() {
    escudo = false;
    if (_aura) _aura->hide();
}

void Velandro::recibir_golpe(int desde) {
    if (queda(invulnerable) || muerto) return;
    if (comun::Servicios::ajustes(*this).asistencia_sin_dano) return;  // the no-damage assist
    comun::Vibracion::GOLPE.sentir(*this);
    if (queda(dormido)) {
        dormido = 0;
        invulnerable = GOLPE_DORMIDO;
        if (auto* s = _sonido()) s->golpe();
        return;
    }
    _congelar(CONGELA_GOLPE);
    if (escudo) {
        _quitar_escudo();
        invulnerable = GOLPE_ESCUDO;
        // Toward the attacker's side: the nudge keeps him in the fight.
        const vec3 v = velocity();
        set_velocity({-float(desde > 0 ? 1 : -1) * EMPUJON_ESCUDO, v.y, 0.0f});
        if (auto* s = _sonido()) s->kaa();
        return;
    }
    morir();
}

void Velandro::morir() {
    if (muerto) return;
    muerto = true;
    leave_all_layers();
    _quitar_escudo();
    calmar();
    if (_zetas) _zetas->hide();  // his sleep ends with him
    _malla->show();
    set_velocity({0.0f, VEL_MUERTE, 0.0f});
    if (auto* s = _sonido()) s->golpe();
    mundo.perder_vida();
}

} // namespace rivera
