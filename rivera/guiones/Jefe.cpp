/*
 * Runs a boss from its hidden wait to its fall. Each physics step passes a row of gates (a player,
 * not dead, awake, no hit-stop), advances the timers, turns the face, runs the routine of its
 * class, and then clamps it to its span and tests contact. The routines share ct, ph, alterna, ido
 * and vy, so a value left by one phase is what the next starts from. Stomps found in _tocar and
 * hits from outside both go through recibir, which leads to morir at zero hit points. The world
 * has to set the player and the span for any of this to work.
 */
#include "rivera/guiones/Jefe.h"

#include "comun/CuerposDeJefes.h"
#include "comun/Servicios.h"
#include "comun/Soga.h"
#include "comun/Sonido.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/render/MeshInstance3D.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {

using glm::vec3;

// Gives 0 for 0, so a boss exactly in line with the player doesn't walk.
float signo(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

bool es_jefe(std::string_view clase) {
    const auto& clases = comun::CuerposDeJefes::CLASES;
    return std::find(clases.begin(), clases.end(), clase) != clases.end();
}

} // namespace

// Two nested pivots keep two scales apart: _malla takes the stretch of the presentation, _cara the
// mirroring toward the player. The lasso is built on the boss itself, outside both, which is why
// _dibujar_lazo applies the direction on its own. It stays hidden until it wakes.
Jefe::Jefe(Contexto& contexto, std::string clase_) : Node3D("Jefe"), mundo(contexto), clase(std::move(clase_)) {
    _malla = add<engine::Node3D>("Malla");
    _cara = _malla->add<engine::Node3D>("Cara");
    _medidas = CuerposRivera::jefe(clase, *_cara);
    CuerposRivera::kit_jefe().poner_brillos(*_cara);
    if (clase == "kurupi") {
        _lazo = CuerposRivera::lazo(*this);
    }
    hide();
}

// The height at the first entry becomes its floor, so it must be placed before it joins the tree.
// Entering again keeps the floor it has by then.
void Jefe::enter_tree() {
    if (_entro) return;
    _entro = true;
    _piso = position().y;
}

void Jefe::_sonar(std::string_view nombre) {
    if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->tocar_por_nombre(nombre);
}

// Read afresh because a routine may have moved the boss since the step's direction was taken. It
// relies on physics_update having checked that there is a player.
float Jefe::_dx() const { return jugador.get()->global_position().x - position().x; }

vec3 Jefe::_medio() const { return position() + vec3(0.0f, alto() / 2, 0.0f); }

// ---------------------------------------------------------------- the physics step

void Jefe::physics_update(double paso) {
    const float dt = float(paso);
    Velandro* j = jugador.get();
    if (!j || _muerto) return;

    if (!_despierto) {
        // Only the left end counts: with a span starting at 40 it wakes once the player's x
        // reaches 38, and anywhere further right too.
        if (j->global_position().x < arena_x0 - DESPIERTA) {
            hide();
            return;
        }
        _despierto = true;
        show();
        _presentarse();
    }
    // Stands before the timers, so countdowns and running time hold still during the hit-stop.
    if (comun::Servicios::congelado(*this)) return;

    tt += paso;
    if (inv > 0.0) inv -= paso;
    // Runs on below zero until a routine sets it again, so an attack that is due waits for the
    // boss to be able to make it.
    ct -= paso;

    const float dx = j->global_position().x - position().x;
    const float d = signo(dx);
    // Directly in line, d is 0 and the face turns right, since a scale heading for 0 would flatten
    // it.
    _cara->set_scale({_encare.hacia(d >= 0.0f ? 1 : -1, dt), 1.0f, 1.0f});

    if (!_rutina(d, paso)) return;

    vec3 p = position();
    // The max keeps the bounds in order, as std::clamp requires; a span whose end lies before its
    // start pins the boss to arena_x0.
    p.x = std::clamp(p.x, arena_x0, std::max(arena_x0, arena_x1));
    set_position(p);
    if (clase == "kurupi") _dibujar_lazo(d);
    _tocar();
}

// Picks the routine by name; an unknown class does nothing but still gets the clamp and the
// contact test. _paso is kept for the routines that aren't handed the step. Hit points lost make
// some of the bosses faster.
bool Jefe::_rutina(float d, double paso) {
    const float dt = float(paso);
    const int perdidos = _maximo - _hp;
    _paso = paso;
    if (clase == "teju") _teju(d, perdidos);
    else if (clase == "mboi") _mboi(d, dt);
    else if (clase == "monai") _monai(perdidos);
    else if (clase == "jasy") return _jasy(d, perdidos, dt);
    else if (clase == "kurupi") _kurupi(d, dt);
    else if (clase == "aoao") _aoao(d, dt);
    else if (clase == "luiso") _luiso(d, dt);
    else if (clase == "tau") return _tau(d, dt);
    return true;
}

// ---------------------------------------------------------------- movement and shots

void Jefe::_grav(float dt) {
    // Speed changes before height, and landing clears it, so the fall doesn't build up while it
    // stands. A floor above the boss lifts it there at once.
    vy -= G * dt;
    vec3 p = position();
    p.y += vy * dt;
    if (p.y <= _piso) {
        p.y = _piso;
        vy = 0.0f;
    }
    set_position(p);
}

bool Jefe::_en_piso() const { return position().y <= _piso + 0.02f; }

void Jefe::_mover(float v, float t) {
    vec3 p = position();
    p.x = std::clamp(p.x + v * t, arena_x0, std::max(arena_x0, arena_x1));
    set_position(p);
}

void Jefe::_tirar(const char* tipo, float vx, float vy_tiro, float dy, float amp, float frec) {
    mundo.disparar(tipo, position() + vec3(0.0f, alto() / 2 + dy, 0.0f), {vx, vy_tiro}, amp, frec);
}

// The side is a coin toss, and the clamp can bring it closer than asked: with a span ending at 60
// and the player at 58, 3.9 to the right becomes 2. It takes the player's height and starts
// without vertical speed.
void Jefe::_reaparecer(float lejos) {
    const Velandro* j = jugador.get();
    const float lado = engine::unseeded_rng().randf() < 0.5 ? -1.0f : 1.0f;
    const vec3 pj = j->global_position();
    set_position({std::clamp(pj.x + lado * lejos, arena_x0, std::max(arena_x0, arena_x1)), pj.y, position().z});
    vy = 0.0f;
    show();
}

// ---------------------------------------------------------------- the eight routines

void Jefe::_teju(float d, int perdidos) {
    // Unhurt it walks at 1.5 units a second and fires every 1.5 s; with four points lost, at about
    // 3.2 and every 0.97 s. The three shots fly at 5, 6.5 and 8, the higher the faster, so they
    // spread out on the way.
    _grav(float(_paso));
    _mover(d * (0.45f + 0.13f * float(perdidos)) * K, float(_paso));
    if (ct > 0.0) return;
    ct = (90.0 - 8.0 * perdidos) / 60.0;
    for (int k = 0; k < 3; ++k) _tirar("fuego", d * (1.5f + 0.45f * float(k)) * K, 0.0f, 0.6f + 0.38f * float(k));
    _sonar("vo_teju");
    mundo.sacudir(0.12f);
}

// Each shot flips alterna, so every other one is followed by a lunge, the first included. The
// lunge covers about 4.9 units (11.3 a second for 26 sixtieths) and turns if it passes the player,
// as d is new each step.
void Jefe::_mboi(float d, float dt) {
    _grav(dt);
    if (ph == 0) {
        if (ct > 0.0) return;
        _tirar("onda", d * 2.1f * K, 0.0f, 0.4f, 0.9f, 0.09f);
        _sonar("vo_mboi");
        alterna = !alterna;
        if (alterna) {
            ph = 1;
            ct = LANCE_MBOI;
        } else {
            ct = ESPERA_MBOI;
        }
        return;
    }
    _mover(d * 3.4f * K, dt);
    if (ct <= 0.0) {
        ph = 0;
        ct = TRAS_LANCE;
    }
}

// Flies without _grav: the sine sets its height outright, between the floor and 3.2 above it, and
// the cosine sways it without regard to the player. Confusion comes first, then a pair of guyra
// sent to both sides, in turns.
void Jefe::_monai(int perdidos) {
    const float t = float(tt);
    _mover(std::cos(1.32f * t) * 1.9f * K, float(_paso));
    vec3 p = position();
    p.y = _piso + 1.6f + 1.6f * std::sin(1.86f * t);
    set_position(p);
    if (ct > 0.0) return;
    ct = (215.0 - 14.0 * perdidos) / 60.0;
    alterna = !alterna;
    if (alterna) {
        _sonar("vo_monai");
        mundo.confundir(CONFUNDE);
    } else {
        mundo.soltar_guyra(_medio(), -1.5f * K);
        mundo.soltar_guyra(_medio(), 1.5f * K);
    }
}

bool Jefe::_jasy(float d, int perdidos, float dt) {
    if (ido > 0.0) {
        ido -= dt;
        hide();
        if (ido <= 0.0) {
            _reaparecer(REAPARECE_JASY);
            // The floor becomes the height it came back at, which is the player's; with the old
            // one, _grav would pull it away from there.
            _piso = position().y;
        }
        return false;
    }
    _grav(dt);
    _mover(d * (1.5f + 0.35f * float(perdidos)) * K, dt);
    if (ct <= 0.0) {
        ct = ESPERA_JASY;
        if (std::abs(_dx()) < SUENO_JASY) {
            _sonar("vo_jasy");
            mundo.dormir(DUERME);
        } else {
            ido = IDO_JASY;
            hide();
        }
    }
    return true;
}

// Phase 0 approaches, 1 throws, 2 hauls in while running at the player. Growing at 5 a second for
// 52 sixtieths, the rope reaches about 4.3, short of its 5.3 limit; hauled at 8 a second it is
// gone in about 0.54 s, before the phase's 0.73 s are over.
void Jefe::_kurupi(float d, float dt) {
    _grav(dt);
    if (ph == 0) {
        _mover(d * 0.55f * K, dt);
        if (ct <= 0.0) {
            ph = 1;
            ct = TIRA_LAZO;
            largo = 0.0f;
            _sonar("vo_kurupi");
        }
    } else if (ph == 1) {
        largo = std::min(LARGO_LAZO, largo + 5.0f * dt);
        const Velandro* j = jugador.get();
        const vec3 pj = j->global_position();
        // The rope's middle, starting from the body's edge on the player's side; half the rope
        // plus 0.5 around it is the catching reach. The sign given to enlazar points from the
        // player back to the boss.
        const float medio = position().x + d * (ancho() / 2 + largo / 2);
        if (std::abs(pj.x - medio) <= largo / 2 + 0.5f && std::abs(pj.y - position().y) <= LAZO_ALTO)
            mundo.enlazar(d > 0.0f ? -1 : 1);
        if (ct <= 0.0) {
            ph = 2;
            ct = RECOGE_LAZO;
        }
    } else {
        largo = std::max(0.0f, largo - 8.0f * dt);
        _mover(d * 2.9f * K, dt);
        if (ct <= 0.0) {
            ph = 0;
            ct = ESPERA_KURUPI;
        }
    }
}

void Jefe::_dibujar_lazo(float d) {
    if (!_lazo.lazo) return;
    const bool tendido = largo > 0.05f;
    _lazo.lazo->set_visible(tendido);
    _lazo.punta->set_visible(tendido);
    if (!tendido) return;
    const float s = ancho() / 2 - 0.1f;
    const float y = 0.52f * alto();
    // From its hand to the bobbing knot, sagging as it flies out and drawn
    // tighter as it is hauled in.
    const vec3 nudo{d * (s + largo), y - 0.1f * std::sin(9.0f * float(tt)), 0.18f};
    _lazo.lazo->tender({d * s, y, 0.18f}, nudo, (ph == 2 ? COMBA_HALANDO : COMBA_TIRANDO) * largo);
    _lazo.punta->set_transform(
        engine::Transform3D::scaled_then_rotated(nudo, {0.3f, 0.26f, 0.28f}, {0.0f, 0.0f, 6.0f * float(tt)}));
}

// Jumps only from the floor, at a player more than 1.2 higher and within 2.8 sideways. Leaving at
// 22 units a second under a gravity of 100, it rises about 2.4. The countdown times nothing but
// its voice.
void Jefe::_aoao(float d, float dt) {
    _grav(dt);
    _mover(d * (menor ? 1.5f : 1.0f) * K, dt);
    const Velandro* j = jugador.get();
    if (j->global_position().y - position().y > SALTO_AOAO_ALTO && _en_piso() && std::abs(_dx()) <= SALTO_AOAO_X)
        vy = 6.6f * K;
    if (ct <= 0.0) {
        ct = ESPERA_AOAO;
        _sonar("vo_aoao");
    }
}

void Jefe::_luiso(float d, float dt) {
    if (ph == 0) {
        _grav(dt);
        if (_en_piso() && ct <= 0.0) {
            vy = 7.2f * K;
            ct = SALTO_LUISO;
            // Its only sideways movement outside the shadow: eight steps' worth at once as it
            // leaps, about 1.07 units with a step of a sixtieth.
            _mover(d * 2.4f * K, 8.0f * dt);
        }
        // Once every CADA_SOMBRA of running time: this step crossed a multiple of it.
        if (std::floor(tt / CADA_SOMBRA) > std::floor((tt - _paso) / CADA_SOMBRA)) {
            ph = 1;
            ct = DURA_SOMBRA;
            inv = SOMBRA_INV;  // untouchable from the moment it turns
            _sonar("vo_luiso");
            _sombra.sombrear(*this, true);
        }
        return;
    }
    // Renewed at each step, because physics_update counts it down and it would otherwise run out
    // in mid-shadow.
    inv = SOMBRA_INV;
    const vec3 pj = jugador.get()->global_position();
    vec3 p = position();
    // The pull is a twentieth of the distance, capped: from 10 units away it closes at 5 a second,
    // and never faster than 23. It floats, as this phase has no gravity.
    p.x = std::clamp(p.x + std::clamp((pj.x - p.x) * 0.05f, -2.3f, 2.3f) * K * 3.0f * dt, arena_x0,
                     std::max(arena_x0, arena_x1));
    p.y += std::clamp((pj.y - p.y) * 0.05f, -1.7f, 1.7f) * K * 3.0f * dt;
    set_position(p);
    if (ct <= 0.0) {
        ph = 0;
        ct = TRAS_SOMBRA;
        inv = 0.0;
        // It may end over another column, so _grav needs the floor found there.
        _piso = mundo.piso_bajo(p.x);
        _sombra.sombrear(*this, false);
    }
}

bool Jefe::_tau(float d, float dt) {
    if (ido > 0.0) {
        ido -= dt;
        hide();
        if (ido <= 0.0) {
            _reaparecer(REAPARECE_TAU);
            vec3 p = position();
            // Comes back one unit above the player's height and falls to the floor of its new
            // column.
            p.y += 1.0f;
            set_position(p);
            _piso = mundo.piso_bajo(p.x);
        }
        return false;
    }
    _grav(dt);
    if (ct > 0.0) return true;
    const int f = fase_tau();
    // From 1.97 s in phase 0 down to 1.3 s in phase 2. Even the shortest outlasts the half second
    // it is away, so no attack falls due before it returns.
    ct = (118.0 - 20.0 * f) / 60.0;
    // The attack goes by the whole sixtieths of running time (a hair of slack
    // for the sum of the steps).
    switch (int64_t(std::floor(tt * 60.0 + 1e-6)) % 3) {
    case 0:
        for (float v : {-0.9f, 0.0f, 0.9f}) _tirar("oscuro", d * 2.1f * K, v * K, 0.8f);
        break;
    case 1: {
        vy = 4.0f * K;
        mundo.sacudir(0.34f);
        _sonar("vo_tau");
        // Unlike d it is never 0, which would raise the four mounds in one place; they come up
        // 3.2, 5.8, 8.4 and 11 units ahead.
        const float h = d >= 0.0f ? 1.0f : -1.0f;
        for (int i = 0; i < 4; ++i) mundo.levantar_takuru(position().x + h * (3.2f + 2.6f * float(i)));
        break;
    }
    default:
        ido = IDO_TAU;
        hide();
        if (f == 2) {
            mundo.soltar_malavision(position(), -0.8f * K);
            mundo.soltar_malavision(position(), 0.8f * K);
        }
        break;
    }
    return true;
}

// ---------------------------------------------------------------- contact and damage

void Jefe::_tocar() {
    // Positions are at the feet, so the height test is centred on half its height: a boss 2 tall
    // touches a player whose feet are from 0.62 below its own to 2.62 above. A stomp bounces him
    // in either case, but the Tau loses nothing by it and only pushes him away.
    Velandro* j = jugador.get();
    if (inv > 0.0 || en_sombra() || !j || j->muerto) return;
    const vec3 dd = j->global_position() - position();
    if (std::abs(dd.x) > ancho() / 2 + TOQUE_X || std::abs(dd.y - alto() / 2) > alto() / 2 + TOQUE_Y) return;
    const int lado = dd.x > 0.0f ? 1 : -1;
    if (PISOTON.es(j->velocity().y, j->pies_antes, position().y, alto(), dd.y)) {
        j->rebotar();
        if (clase == "tau") {
            _sonar("rebote");
            j->invulnerable = std::max(j->invulnerable, TAU_INVULNERABLE);
            j->empujar(lado, TAU_EMPUJE);
        } else {
            recibir(1);
        }
        return;
    }
    j->recibir_golpe(lado);
}

// Several hits within the half second count as one. The max leaves a longer protection of the
// player's untouched. The split comes after the death check, so only an Ao Ao that survives the
// hit divides.
void Jefe::recibir(int n) {
    if (inv > 0.0 || _muerto) return;
    _hp -= n;
    inv = INVULNERABLE;
    if (Velandro* j = jugador.get(); j && !j->muerto) {
        j->invulnerable = std::max(j->invulnerable, JUGADOR_INVULNERABLE);
        j->empujar(j->global_position().x > position().x ? 1 : -1, EMPUJE_GOLPE);
    }
    _sonar("pisada");
    mundo.sacudir(0.2f);
    mundo.polvo_en(_medio());
    if (_hp <= 0) {
        morir();
        return;
    }
    if (clase == "aoao" && mundo.jefes_vivos() < JEFES_PARA_PARTIR) mundo.partir_aoao(*this);
}

void Jefe::morir() {
    if (_muerto) return;
    // Set before the world is told, so the prize is paid once even if a call comes back here.
    _muerto = true;
    mundo.sumar_avati(PREMIO);
    _sonar("victoria");
    mundo.sacudir(0.35f);
    mundo.polvo_en(_medio());
    mundo.jefe_cayo(*this);
    queue_free();
}

// ---------------------------------------------------------------- waking

void Jefe::_presentarse() {
    if (es_jefe(clase)) _sonar("vo_" + clase);
    mundo.sacudir(0.28f);
    mundo.avisar(mundo.nombre_jefe(), BAJADA, AVISO);
    // Outside the tree there is no tween to bring the scale back, so the mesh is left unstretched.
    if (!is_inside_tree()) return;
    _malla->set_scale(ESCALA_PRESENTA);
    tree()->create_tween(this)
        .method([this](vec3 s) { _malla->set_scale(s); }, ESCALA_PRESENTA, vec3(1.0f), PRESENTA)
        .trans(engine::Trans::Back)
        .ease(engine::Ease::Out);
}

void Jefe::poner_vida(int hp_, int maximo_) {
    _hp = hp_;
    _maximo = maximo_;
}

void Jefe::mostrarse_despierto() {
    _despierto = true;
    show();
}

} // namespace rivera
