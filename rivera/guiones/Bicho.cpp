/*
 * Drives a small side-on creature through waking, one behaviour, contact and death. The physics
 * step measures the player's distance in x, wakes the creature or puts it to sleep, runs the
 * behaviour chosen from its key, keeps it inside the level and then tests contact. The behaviours
 * share a resting place, base_y and x0, taken from its position when it first enters the tree, so
 * it must be placed before that. Waking, crouching, walking and dying all shape one pivot through
 * _escala and _giro, while the flip to left or right has its own pivot inside it.
 */
#include "rivera/guiones/Bicho.h"

#include "comun/Congelador.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/CuerposRivera.h"
#include "rivera/guiones/Velandro.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {

// Zero counts as left, the same choice _acechar makes for q, so the two agree when dx is 0.
int signo(float v) { return v > 0.0f ? 1 : -1; }

// The greeting each kind gives on waking ("" for none).
std::string_view saludo(std::string_view clase) {
    struct Fila {
        std::string_view clase, voz;
    };
    static constexpr Fila SALUDOS[] = {
        {"mboimi", "vo_mboimi"}, {"pombero", "silbo"},       {"guyra", "vo_guyra"},
        {"pora", "vo_pora"},     {"malavision", "vo_malavision"}, {"jaguarete", "vo_jaguarete"},
        {"nandu", "vo_nandu"},
    };
    for (const Fila& f : SALUDOS)
        if (f.clase == clase) return f.voz;
    return {};
}

} // namespace

// _conducta reads the member modo, not the parameter, whose text has already been moved out. This
// relies on modo being declared before _que in the class.
Bicho::Bicho(Contexto& contexto, std::string clase_, std::string modo_)
    : Node3D("Bicho"), mundo(contexto), clase(std::move(clase_)), modo(std::move(modo_)), _que(_conducta(modo)) {
    _malla = add<engine::Node3D>("Malla");
    _cara = _malla->add<engine::Node3D>("Cara");
    // The body is built here and not on entry, so ancho() and alto() give its real sizes before it
    // is in the tree.
    const comun::MedidasBicho m = CuerposRivera::bicho(clase, *_cara);
    _alto = m.alto;
    _ancho = m.ancho;
    CuerposRivera::kit_bicho().poner_brillos(*_cara);
    hide();
}

Bicho::Conducta Bicho::_conducta(std::string_view m) {
    if (m == "camina") return Conducta::CAMINA;
    if (m == "salta") return Conducta::SALTA;
    if (m == "vuela") return Conducta::VUELA;
    if (m == "embiste") return Conducta::EMBISTE;
    if (m == "acecha") return Conducta::ACECHA;
    if (m == "cuelga") return Conducta::CUELGA;
    if (m == "acecha_agua") return Conducta::ACECHA_AGUA;
    return Conducta::NINGUNA;
}

void Bicho::enter_tree() {
    // Entering the tree again keeps the first resting place and clock.
    if (_entro) return;
    _entro = true;
    base_y = position().y;
    x0 = position().x;
    // The clock starts from the place, so creatures at different x move out of step: one at x = 10
    // starts at 6, one at x = 11 at 6.6.
    fase = x0 * 0.6;
}

void Bicho::_sonar(std::string_view nombre) {
    if (comun::Sonido* s = comun::Servicios::sonido(*this)) s->tocar_por_nombre(nombre);
}

void Bicho::_poner_malla() { _malla->set_rotation_and_scale(_giro, _escala); }

// ---------------------------------------------------------------- the physics step

void Bicho::physics_update(double paso) {
    const float dt = float(paso);
    Velandro* j = jugador.get();
    if (_muerto || !j) return;

    const glm::vec3 pj = j->global_position();
    const float dx = pj.x - position().x;
    if (!_despierto) {
        // Waking at 24 and sleeping only past 34 leaves a band of 10 where the state holds, so a
        // player pacing at one edge does not make it flicker.
        if (std::abs(dx) > ALCANCE) return;
        despertar();
    } else if (std::abs(dx) > OLVIDO) {
        _dormir(pj.x);
        return;
    }
    // Tested after waking and sleeping, which go on during the hit-stop, and before the clocks, so
    // a behaviour resumes just where it stopped.
    if (comun::Servicios::congelado(*this)) return;

    fase += paso;
    ct += paso;

    switch (_que) {
    case Conducta::CAMINA: _caminar(dt); break;
    case Conducta::SALTA: _saltar(dx, dt); break;
    case Conducta::VUELA: _volar(dt); break;
    case Conducta::EMBISTE: _embestir(dx, pj.y, dt); break;
    case Conducta::ACECHA:
        // While the jaguar turns, facing and the level clamp are skipped, but touching it still
        // counts.
        if (!_acechar(dx, dt)) {
            _tocar();
            return;
        }
        break;
    case Conducta::CUELGA: _colgar(dx, dt); break;
    case Conducta::ACECHA_AGUA: _acechar_agua(dx, dt); break;
    case Conducta::NINGUNA: break;
    }

    if (embistiendo) _encarar(signo(dx), dt);
    else if (std::abs(vel) > 0.01f) _encarar(signo(vel), dt);

    glm::vec3 p = position();
    // In a level 100 wide x stays within 0.6 and 99.4. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    p.x = std::clamp(p.x, BORDE, std::max(BORDE, float(mundo.ancho_del_nivel()) - BORDE));
    set_position(p);

    if (_que == Conducta::CUELGA || _que == Conducta::ACECHA_AGUA) _encarar(signo(dx), dt);
    _tocar();
}

void Bicho::_dormir(float x_jugador) {
    _despierto = false;
    hide();
    set_position({x0, base_y, position().z});
    // Keeps the speed but aims it at the player's side: with x0 = 50 and the player at 10, a speed
    // of 0.6 becomes -0.6.
    vel = x0 > x_jugador ? -std::abs(vel) : std::abs(vel);
}

void Bicho::_encarar(int lado, float dt) { _cara->set_scale({_encare.hacia(lado, dt), 1.0f, 1.0f}); }

// ---------------------------------------------------------------- behaviours

void Bicho::_caminar(float dt) {
    glm::vec3 p = position();
    p.x += vel * dt;
    set_position(p);
    // Feels for ground after moving, 0.7 ahead on the side it is heading for; with none there it
    // turns back before its middle reaches the edge.
    if (!mundo.hay_solido(p.x + float(signo(vel)) * MIRA_SUELO, p.y - BAJO_SUELO)) vel = -vel;
    const float s = std::sin(5.0f * float(fase));
    _malla->set_position({0.0f, 0.0f, s * 0.1f});
    _giro = {s * 0.09f, 0.0f, 0.0f};
    _poner_malla();
}

void Bicho::_saltar(float dx, float dt) {
    if (ct > SALTA_CADA) {
        ct = 0.0;
        vel = dx < 0.0f ? -VEL_SALTO : VEL_SALTO;
        _sonar(clase == "pombero" ? "vo_pombero" : "vo_kai_salto");
    }
    glm::vec3 p = position();
    p.x += vel * dt;
    // The absolute value turns the sine into a row of hops, each about 0.92 s long (pi / 3.4).
    // Re-aiming runs on its own one-second timer, so it can change direction in mid-air.
    p.y = base_y + std::abs(std::sin(FREC_SALTO * float(fase))) * ALTO_SALTO;
    set_position(p);
}

void Bicho::_volar(float dt) {
    glm::vec3 p = position();
    p.x += vel * dt;
    if (std::abs(p.x - x0) > VUELO_TRECHO) vel = -vel;
    p.y = base_y + std::sin(FREC_VUELO * float(fase)) * ALTO_VUELO;
    set_position(p);
}

void Bicho::_embestir(float dx, float jy, float dt) {
    glm::vec3 p = position();
    // Height is compared with the resting height, not the current one.
    if (std::abs(dx) < EMBISTE_X && std::abs(jy - base_y) <= EMBISTE_Y) {
        if (!embistiendo) {
            embistiendo = true;
            _sonar("vo_tatu");
        }
        p.x += float(signo(dx)) * VEL_EMBISTE * dt;
    } else {
        embistiendo = false;
        // Out of reach it only creeps: a speed of -0.6 gives -0.24 per second.
        p.x += vel * AVANCE_EMBISTE * dt;
    }
    set_position(p);
}

bool Bicho::_acechar(float dx, float dt) {
    const int q = dx > 0.0f ? 1 : -1;
    if (signo(vel) != q) {
        // The turn takes a third of a second, and only at its end does vel change sign. ct keeps
        // running meanwhile, because the physics step advances it.
        girando = std::min(1.0f, girando + GIRO_ACECHO * dt);
        if (girando >= 1.0f) {
            vel = std::abs(vel) * float(q);
            girando = 0.0f;
        }
        return false;
    }
    glm::vec3 p = position();
    if (std::abs(dx) < ACECHO_X) {
        // ct also grows while the player is far away, so coming within reach after more than 1.6 s
        // starts a fresh crouch with its growl.
        if (ct > CICLO_ACECHO) {
            ct = 0.0;
            _sonar("vo_jaguarete");
        }
        // The crouch deepens over 0.7 s: at ct = 0.35 a is 0.5, so the body is 1.06 wide and 0.91
        // tall.
        const float a = std::clamp(float(ct / AGAZAPE), 0.0f, 1.0f);
        _escala = {1.0f + 0.12f * a, 1.0f - 0.18f * a, 1.0f};
        _poner_malla();
        if (ct > SALTO_ACECHO) {
            p.x += float(q) * VEL_ACECHO * dt;
            // The leap lasts from 0.8 to 1.6 s, and 0.8 × 4 = 3.2 radians is about half a wave, so
            // it is back near base_y as the cycle restarts, some 3.4 further on.
            p.y = base_y + std::sin(float(ct - SALTO_ACECHO) * 4.0f) * ALTO_ACECHO;
        } else {
            p.y = base_y;
        }
    } else {
        // Out of reach it walks up on its feet, unsquashed.
        _escala = glm::vec3(1.0f);
        _poner_malla();
        p.x += vel * dt;
        p.y = base_y;
    }
    set_position(p);
    return true;
}

void Bicho::_colgar(float dx, float dt) {
    const bool encima = std::abs(dx) < CUELGA_X;
    const float meta = encima ? base_y - CUELGA_BAJA : base_y;
    glm::vec3 p = position();
    // Closes a share of the remaining gap each step, fast at first and then slower. At 60 steps a
    // second a drop covers a tenth of the gap per step; the cap at 1 stops a long step from
    // overshooting.
    p.y += (meta - p.y) * std::min(1.0f, dt * (encima ? CUELGA_CAE : CUELGA_SUBE));
    set_position(p);
}

void Bicho::_acechar_agua(float dx, float dt) {
    espera_agua = std::max(0.0, espera_agua - dt);
    // Both timers start together: the leap runs out in 0.84 s (4.2 / 5) and the wait in 1.6 s,
    // which leaves at least 0.76 s at rest between leaps.
    if (std::abs(dx) < AGUA_X && salto_agua <= 0.0f && espera_agua <= 0.0) {
        salto_agua = SALTO_AGUA;
        espera_agua = ESPERA_AGUA;
        _sonar("vo_jakare");
    }
    salto_agua = std::max(0.0f, salto_agua - BAJA_AGUA * dt);
    glm::vec3 p = position();
    // Progress falls from 1 to 0, so the sine starts near zero, peaks at 3.4 halfway and returns
    // to rest.
    p.y = base_y + std::sin(std::clamp(salto_agua / SALTO_AGUA, 0.0f, 1.0f) * glm::pi<float>()) * ALTO_AGUA;
    set_position(p);
}

// ---------------------------------------------------------------- contact, waking and death

void Bicho::_tocar() {
    Velandro* j = jugador.get();
    if (!j || j->muerto) return;
    const glm::vec3 dd = j->global_position() - position();
    // The body's box stands on position(), hence the half height taken from dd.y. A body 0.9 wide
    // and 0.7 tall is touched within 0.87 across and from 0.62 below its feet to 1.32 above them.
    if (std::abs(dd.x) > _ancho / 2 + TOQUE_X || std::abs(dd.y - _alto / 2) > _alto / 2 + TOQUE_Y) return;
    // The stomp is tested first, so a landing player is bounced and paid instead of hurt.
    if (PISOTON.es(j->velocity().y, j->pies_antes, position().y, _alto, dd.y)) {
        morir();
        j->rebotar();
        mundo.sumar_avati(PREMIO);
        return;
    }
    j->recibir_golpe(dd.x > 0.0f ? 1 : -1);
}

void Bicho::_saludar() {
    if (std::string_view voz = saludo(clase); !voz.empty()) _sonar(voz);
}

void Bicho::despertar() {
    _despierto = true;
    show();
    _saludar();
    // Without a tree there is no tween to undo the stretch, so the scale is left alone.
    if (!is_inside_tree()) return;
    _escala = ESCALA_DESPIERTA;
    _poner_malla();
    tree()->create_tween(this)
        .method([this](glm::vec3 s) { _escala = s; _poner_malla(); }, ESCALA_DESPIERTA, glm::vec3(1.0f),
                DESPIERTA)
        .trans(engine::Trans::Back)
        .ease(engine::Ease::Out);
}

void Bicho::fulminar() {
    if (_despierto && !_muerto) morir();
}

void Bicho::morir() {
    if (_muerto) return;
    // Set first, so that the physics step stops and a second blow during the squash does nothing.
    _muerto = true;
    if (comun::Congelador* c = comun::Servicios::congelador(*this)) c->golpe(CONGELA_MUERTE);
    _sonar("pisada");
    mundo.polvo_en(position());
    if (!is_inside_tree()) return;
    tree()->create_tween(this)
        .method([this](glm::vec3 s) { _escala = s; _poner_malla(); }, _escala, ESCALA_MUERTA, APLASTA)
        .callback([this] { queue_free(); });
}

} // namespace rivera
