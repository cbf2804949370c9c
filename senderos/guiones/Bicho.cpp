/*
 * Drives one critter from waking to death. Each physics step checks the player's distance, wakes
 * the critter or puts it to sleep, runs the movement routine chosen by `conducta`, writes yaw,
 * roll and scale to the body pivot, and ends with the contact test. The routines share `ct` as a
 * countdown, `vy` and `dir_salto` for leaps, and `base_y` as the ground they return to, so each
 * gives these fields its own meaning. The pivot and `base_y` are set in `ready`, which has to run
 * before the first step.
 */
#include "senderos/guiones/Bicho.h"

#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/CuerposSendero.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"

#include <algorithm>
#include <cmath>

namespace senderos {

namespace {

using glm::vec3;
using Eje = comun::MedidasBicho::Eje;

// Rounding of times summed step by step: a wait of n steps ends on its nth step.
constexpr double HOLGURA = 1e-9;

// Ties a kind's key to the member function that plays its waking voice, so `despertar` needs no
// branch per kind.
struct Voz {
    std::string_view clase;
    void (comun::Sonido::*voz)();
};
constexpr Voz VOCES[] = {
    {"mboimi", &comun::Sonido::vo_mboimi},   {"kai", &comun::Sonido::vo_kai},
    {"pombero", &comun::Sonido::vo_pombero}, {"guyra", &comun::Sonido::vo_guyra},
    {"pora", &comun::Sonido::vo_pora},       {"malavision", &comun::Sonido::vo_malavision},
    {"tatu", &comun::Sonido::vo_tatu},       {"jaguarete", &comun::Sonido::vo_jaguarete},
    {"nandu", &comun::Sonido::vo_nandu},     {"jakare", &comun::Sonido::vo_jakare},
};

vec3 plano(const vec3& v) { return {v.x, 0.0f, v.z}; }

} // namespace

Bicho::Conducta Bicho::conducta_de(std::string_view modo) {
    if (modo == "salta") return Conducta::Salta;
    if (modo == "vuela") return Conducta::Vuela;
    if (modo == "embiste") return Conducta::Embiste;
    if (modo == "acecha") return Conducta::Acecha;
    if (modo == "acecha_agua") return Conducta::AcechaAgua;
    if (modo == "cuelga") return Conducta::Cuelga;
    return Conducta::Camina;
}

// The sizes are looked up from the kind alone, before any body exists, so `ancho()` and `vel`
// already hold values before `ready` replaces them with what building the body returns.
Bicho::Bicho(Contexto& mundo_, engine::Ref<Velandro> jugador_, std::string_view clase_, std::string_view modo_)
    : engine::Node3D("Bicho"), mundo(mundo_), jugador(std::move(jugador_)), clase(clase_), modo(modo_),
      conducta(conducta_de(modo_)), _medidas(CuerposSendero::medidas_bicho(clase_)) {
    vel = _medidas.vel;
}

void Bicho::ready() {
    // Its height must be set before it enters: the routines treat this value as the ground, or as
    // the hanger's top.
    base_y = position().y;
    _malla = add<engine::Node3D>("Cuerpo");
    _medidas = CuerposSendero::bicho(clase, *_malla);
    vel = _medidas.vel;
    CuerposSendero::kit_bicho().poner_brillos(*_malla);
    // A critter already marked awake by `mostrarse_despierto` is left visible.
    if (!_despierto) hide();
}

// ---------------------------------------------------------------- waking and dying

void Bicho::despertar() {
    _despierto = true;
    show();
    // A kind with no row in `VOCES` wakes silently.
    if (comun::Sonido* sonido = comun::Servicios::sonido(*this))
        for (const Voz& v : VOCES)
            if (v.clase == clase) (sonido->*v.voz)();
}

void Bicho::mostrarse_despierto() {
    _despierto = true;
    show();
}

// Both the stomp and the lightning end here. The flag makes a second call do nothing, so dust,
// reward and sound happen once, and it also stops later physics steps while the node waits to be
// freed.
void Bicho::morir() {
    if (_muerto) return;
    _muerto = true;
    mundo.polvo_en(global_position() + vec3(0.0f, 0.4f, 0.0f));
    mundo.sumar_avati(AVATI);
    if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->golpe();
    queue_free();
}

// ---------------------------------------------------------------- each step

void Bicho::physics_update(double dt) {
    Velandro* j = jugador.get();
    if (_muerto || !j || comun::Servicios::congelado(*this)) return;
    const float d = glm::distance(global_position(), j->global_position());
    // The two distances leave a band where nothing changes: at 30 units a sleeper stays asleep and
    // an awake one stays awake, so it does not flicker at a single border. Waking falls through to
    // the behaviour in the same step. Falling asleep resets no timers or leap state, so it resumes
    // where it left off.
    if (!_despierto) {
        if (d >= ALCANCE) return;
        despertar();
    } else if (d > OLVIDO) {
        // Asleep where it stands.
        _despierto = false;
        hide();
        return;
    }
    switch (conducta) {
    case Conducta::Salta: _saltar(dt); break;
    case Conducta::Vuela: _volar(dt); break;
    case Conducta::Embiste: _embestir(dt); break;
    case Conducta::Acecha: _acechar(dt); break;
    case Conducta::AcechaAgua: _acechar_agua(dt); break;
    case Conducta::Cuelga: _colgar(dt); break;
    case Conducta::Camina: _caminar(dt); break;
    }
    // The roll is about its facing axis, before the yaw turns it.
    const bool de_perfil = _medidas.frente == Eje::X;
    _malla->set_rotation_and_scale({de_perfil ? _balanceo : 0.0f, encare, de_perfil ? 0.0f : _balanceo}, _escala);
    // Runs last so that contact is judged at the position just reached.
    _tocar();
}

// ---------------------------------------------------------------- heading

vec3 Bicho::_hacia_jugador() const { return plano(jugador->global_position() - global_position()); }

// Steers for the centre of the next cell rather than along the raw step, which draws it back
// toward the middle of its path. Within 0.05 of that centre, or 0.2 of the player, it returns zero
// instead of dividing by a tiny length; callers must treat zero as no heading.
vec3 Bicho::_rumbo() const {
    const vec3 aqui = global_position();
    const Celda c = Mundo::celda_de(aqui);
    const Celda paso = mundo.paso_hacia_jugador(c);
    if (paso == Celda{0, 0}) {
        // The field has nothing to say: straight at him.
        const vec3 v = _hacia_jugador();
        const float largo = glm::length(v);
        return largo > 0.2f ? v / largo : vec3(0.0f);
    }
    const vec3 v = plano(Mundo::centro_de(c + paso) - aqui);
    const float largo = glm::length(v);
    return largo > 0.05f ? v / largo : vec3(0.0f);
}

// The dot product limits this to headings that approach the player, so a path leading away from
// him is not blocked. At zero distance it returns false, before the division.
bool Bicho::_pegado(const vec3& h) const {
    const vec3 v = _hacia_jugador();
    const float largo = glm::length(v);
    if (largo > _medidas.ancho * 0.5f + 0.55f) return false;
    return largo > 0.0f && glm::dot(h, v / largo) > 0.0f;
}

void Bicho::_mirar(const vec3& h) {
    // Bodies modelled facing +z and +x need different angles: for a heading of +x the first turns
    // by 90 degrees and the second by 0.
    encare = _medidas.frente == Eje::Z ? std::atan2(h.x, h.z) : std::atan2(-h.z, h.x);
}

void Bicho::_altura(float y) {
    vec3 p = position();
    p.y = y;
    set_position(p);
}

void Bicho::_mover(const vec3& d) { set_position(position() + d); }

// ---------------------------------------------------------------- the seven behaviours

void Bicho::_caminar(double dt) {
    const vec3 h = _rumbo();
    if (h == vec3(0.0f)) return;
    if (!_pegado(h)) _mover(h * vel * float(dt));
    _altura(base_y);
    _mirar(h);
    // The slither.
    fase += 7.0f * float(dt);
    _balanceo = std::sin(fase) * 0.14f;
}

// Reports `EnElSuelo` without moving when it is at rest; a caller starts a leap by setting `vy`
// above zero, which gets past that test on the next step. `Aterrizo` is returned just on the
// landing step, after height, speed and direction are reset.
Bicho::Brinco Bicho::_brincar(double dt, float gravedad) {
    const float y = position().y;
    if (y <= base_y + 0.01f && vy <= 0.0f) return Brinco::EnElSuelo;
    vy -= gravedad * float(dt);
    _mover(dir_salto * vel * float(dt));
    _altura(y + vy * float(dt));
    if (position().y > base_y) return Brinco::EnElAire;
    _altura(base_y);
    vy = 0.0f;
    dir_salto = vec3(0.0f);
    return Brinco::Aterrizo;
}

void Bicho::_saltar(double dt) {
    // The wait also runs in the air, so `ENTRE_SALTOS` counts from take-off: a hop lasts about 2 ×
    // 9.5 / 42 = 0.45 s, leaving roughly 0.5 s on the ground.
    ct -= dt;
    if (_brincar(dt, GRAVEDAD_SALTO) != Brinco::EnElSuelo) return;
    if (ct > HOLGURA) return;
    const vec3 h = _rumbo();
    if (h == vec3(0.0f) || _pegado(h)) {
        ct = REINTENTO_SALTO;
        return;
    }
    dir_salto = h;
    _mirar(h);
    vy = VEL_SALTO;
    ct = ENTRE_SALTOS;
    _voz_de_salto();
}

void Bicho::_voz_de_salto() {
    comun::Sonido* sonido = comun::Servicios::sonido(*this);
    if (!sonido) return;
    // The night's goblin whistles as it hops.
    if (clase == "pombero") sonido->silbo();
    else sonido->vo_kai_salto();
}

void Bicho::_volar(double dt) {
    const vec3 h = _rumbo();
    // The bob goes on while it waits.
    fase += 2.2f * float(dt);
    // The height is computed from `base_y` each time instead of added to, so the bob cannot drift.
    _altura(base_y + std::sin(fase) * VUELO_BAMBOLEO);
    if (h == vec3(0.0f) || _pegado(h)) return;
    _mover(h * vel * float(dt));
    _mirar(h);
}

void Bicho::_embestir(double dt) {
    // Here `ct` is the charge time left. The heading is not refreshed meanwhile; at a `vel` of 2
    // the charge covers about 2 × 2.6 × 1.1 = 5.7 units.
    if (ct > HOLGURA) {
        // Charging along a fixed line, through the player's place if it comes to that.
        ct -= dt;
        _mover(dir_salto * vel * RAPIDEZ_EMBESTIDA * float(dt));
        _altura(base_y);
        return;
    }
    const vec3 h = _rumbo();
    if (h == vec3(0.0f)) return;
    _mirar(h);
    if (glm::distance(global_position(), jugador->global_position()) < DISTANCIA_EMBESTIDA) {
        dir_salto = h;
        ct = DURA_EMBESTIDA;
        if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->vo_tatu();
    } else if (!_pegado(h)) {
        _mover(h * vel * RAPIDEZ_GATEO * float(dt));
        _altura(base_y);
    }
}

void Bicho::_acechar(double dt) {
    ct -= dt;
    // The pounce.
    const Brinco brinco = _brincar(dt, GRAVEDAD_ZARPAZO);
    // Unlike the hop, the rest between pounces is counted from landing.
    if (brinco == Brinco::Aterrizo) ct = ENTRE_ZARPAZOS;
    if (brinco != Brinco::EnElSuelo) return;
    const float d = glm::distance(global_position(), jugador->global_position());
    const vec3 h = _rumbo();
    if (h != vec3(0.0f)) _mirar(h);
    if (agazape > HOLGURA) {
        // Crouched low, it rises to full height and a little wider, then springs.
        agazape -= dt;
        // `k` runs from 0 to 1 over the crouch: with 0.275 s left it is 0.5, giving a height of
        // 0.86 and a width of 1.05.
        const float k = 1.0f - float(std::max(agazape, 0.0) / AGAZAPE);
        _escala = {1.0f + 0.1f * k, 0.72f + 0.28f * k, 1.0f + 0.1f * k};
        if (agazape <= HOLGURA) {
            _escala = vec3(1.0f);
            // The direction is fixed at the last moment of the crouch, so the player can still
            // turn the pounce by moving until then.
            dir_salto = h;
            vy = VEL_ZARPAZO;
        }
        return;
    }
    if (ct <= HOLGURA && d < DISTANCIA_ZARPAZO && !_pegado(h)) {
        agazape = AGAZAPE;
        _escala = {1.0f, 0.72f, 1.0f};
        if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->vo_jaguarete();
        return;
    }
    if (h != vec3(0.0f) && !_pegado(h)) {
        _mover(h * vel * RAPIDEZ_ACECHO * float(dt));
        _altura(base_y);
    }
}

void Bicho::_acechar_agua(double dt) {
    ct -= dt;
    const float y = position().y;
    if (y > base_y + 0.01f || vy > 0.0f) {
        // Straight up out of the water and back; the body stays raised meanwhile.
        vy -= GRAVEDAD_AGUA * float(dt);
        _altura(y + vy * float(dt));
        if (position().y <= base_y) {
            _altura(base_y);
            vy = 0.0f;
            // Overwrites whatever `ct` counted down during the leap, so the full wait starts at
            // the landing.
            ct = ENTRE_SALTOS_AGUA;
        }
        return;
    }
    const vec3 v = _hacia_jugador();
    const float p = glm::length(v);
    // Only the pivot sinks; the node stays at `base_y`, which the leap and the contact test
    // measure from.
    _malla->set_position({0.0f, -HUNDIDO, 0.0f});
    if (p < DISTANCIA_AGUA && ct <= HOLGURA) {
        _malla->set_position(vec3(0.0f));
        if (p > 0.0f) _mirar(v / p);
        vy = VEL_AGUA;
        if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->vo_jakare();
    }
}

// Cycles through drop, wait, climb and sway. From a `base_y` of 3 it falls 2.7 units in 0.3 s,
// stays 1.4 s, then climbs for about 1 s. It cannot be triggered again until it is back at the
// top.
void Bicho::_colgar(double dt) {
    const float p = glm::length(_hacia_jugador());
    const float y = position().y;
    if (bajando) {
        _altura(std::max(ALTO_CAIDA, y - VEL_CAIDA * float(dt)));
        if (position().y <= ALTO_CAIDA + 0.01f) {
            // `ct` starts running only once it is down, so the length of the fall does not shorten
            // the wait.
            ct -= dt;
            if (ct <= HOLGURA) bajando = false;
        }
        return;
    }
    if (y < base_y) {
        // The clamp lands exactly on `base_y`, which ends the climb on the next step.
        _altura(std::min(base_y, y + VEL_SUBIDA * float(dt)));
        return;
    }
    // At the top it sways, and drops on whoever passes under it.
    fase += 1.7f * float(dt);
    _balanceo = std::sin(fase) * 0.14f;
    if (p < DISTANCIA_CAIDA) {
        bajando = true;
        ct = ABAJO;
        if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->vo_nandu();
    }
}

// ---------------------------------------------------------------- contact

void Bicho::_tocar() {
    Velandro* j = jugador.get();
    if (!j || j->muerto) return;
    const vec3 yo = global_position();
    const vec3 dd = j->global_position() - yo;
    // Horizontal reach only; height is left to the stomp and hurt tests below.
    if (glm::length(plano(dd)) > _medidas.ancho * 0.5f + 0.5f) return;
    // The stomp first: a falling player who meets it is never hurt by it.
    const float alto = _medidas.alto;
    if (PISOTON.es(j->velocity().y, j->pies_antes, yo.y, alto, dd.y)) {
        j->rebotar();
        if (comun::Sonido* sonido = comun::Servicios::sonido(*this)) sonido->rebote();
        morir();
        mundo.sumar_avati(AVATI);
        return;
    }
    if (std::abs(dd.y) < alto + 0.4f) j->recibir_golpe(yo);
}

} // namespace senderos
