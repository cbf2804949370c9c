#include "app/PilotoDeSendero.h"

#include "comun/Acciones.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "senderos/guiones/Final.h"
#include "comun/Jefes.h"
#include "comun/VistaDeBicho.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Portal.h"
#include "senderos/guiones/Velandro.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

using comun::Acciones;
using glm::vec3;
using senderos::Celda;
using senderos::Mundo;

constexpr double REHACER_RUTA = 0.5;
constexpr double ATASCADO = 0.25;     // this long without moving: jump
constexpr float QUIETO = 1.0f;        // slower than this counts as not moving
constexpr int PASOS_SALTO = 14;       // a long jump, "saltar" held
constexpr int PASOS_PULSO = 2;
constexpr float SALTO_RAMA = 2.4f;    // jump a fallen branch from this far
constexpr float SONDA = 1.4f;         // how far ahead it looks for a wall while circling
constexpr double CAMBIO = 0.6;        // the least time between two turns round
constexpr double PASO = 1.0 / 60.0;
constexpr float SALTO_LAZO = 3.6f;
constexpr vec3 JUNTO_A_KERANA{1.3f, 0.0f, 1.3f};
constexpr float MIRA_TOLERANCIA = 0.06f;  // radians off that it lets be
constexpr float MIRA_MINIMA = 0.65f;      // past the look stick's dead zone

vec3 plano(vec3 v) {
    v.y = 0.0f;
    return v;
}

bool queda(double t) { return t > 1e-9; }

} // namespace

void PilotoDeSendero::soltar(engine::Input& entrada) {
    for (const char* a : {Acciones::IZQUIERDA, Acciones::DERECHA, Acciones::ATRAS, Acciones::ADELANTE,
                          Acciones::SALTAR, Acciones::RAYO})
        entrada.release_action(a);
    soltar_mirada(entrada);
    _salto = _rayo_pasos = 0;
}

void PilotoDeSendero::conducir(Mundo& mundo, engine::Input& entrada, double dt) {
    senderos::Velandro* j = mundo.jugador.get();
    if (!j || j->muerto || !mundo.raiz) {
        _fase = Fase::Muerto;
        _ruta.clear();
        soltar(entrada);
        return;
    }
    if (queda(_cambio)) _cambio -= dt;
    // What it pressed in an earlier step runs out first: a press made now is
    // seen by the player from the next step on.
    _pulsos(entrada);
    const vec3 p = j->global_position();

    // The nearest boss that is awake.
    const vec3* cerca = nullptr;
    vec3 donde_jefe{0.0f};
    float mejor = std::numeric_limits<float>::max();
    for (const auto& r : mundo.jefes) {
        const auto* jefe = r.get();
        if (!jefe || !jefe->despierto()) continue;
        const float d = glm::length(plano(jefe->posicion() - p));
        if (d < mejor) {
            mejor = d;
            donde_jefe = jefe->posicion();
            cerca = &donde_jefe;
        }
    }

    // A critter close by gets the lightning, whatever else is going on.
    const vec3* bicho_cerca = nullptr;
    vec3 donde_bicho{0.0f};
    float mas_cerca = std::numeric_limits<float>::max();
    for (const auto& r : mundo.bichos) {
        const auto* bicho = r.get();
        if (!bicho || !bicho->despierto() || bicho->muerto()) continue;
        const float d = glm::distance(bicho->posicion(), p);
        if (d < CERCA_DE_BICHO) _rayo(*j, entrada);
        if (d < mas_cerca) {
            mas_cerca = d;
            donde_bicho = bicho->posicion();
            bicho_cerca = &donde_bicho;
        }
    }

    bool arriba = false;
    if (cerca) {
        _fase = Fase::Pelea;
        _pelear(mundo, *j, *cerca, entrada);
        _mirar(mundo, *cerca, false, entrada);
    } else if (const auto* portal = mundo.raiz->find_child_of_type<senderos::Portal>()) {
        _fase = Fase::Portal;
        _hacia(*j, plano(portal->global_position() - p), entrada);
        _mirar(mundo, portal->global_position(), false, entrada);
    } else if (const auto* final = mundo.raiz->find_child_of_type<senderos::Final>()) {
        // He stands just south-east of her, so that she, beside him, and the moon behind her are ahead.
        _fase = Fase::Kerana;
        const vec3 d = plano(final->global_position() + JUNTO_A_KERANA - p);
        _hacia(*j, glm::length(d) > 0.3f ? d : vec3(0.0f), entrada);
        arriba = final->empezado();
        _mirar(mundo, final->luna()->global_position(), arriba, entrada);
    } else if (bicho_cerca && mas_cerca < LEJOS_DE_BICHO && queda(j->espera_rayo)) {
        // Without lightning ready, he keeps away from a critter until it is.
        _fase = Fase::Camino;
        _hacia(*j, plano(p - *bicho_cerca), entrada);
        soltar_mirada(entrada);
    } else {
        _fase = Fase::Camino;
        _caminar(mundo, *j, entrada, dt);
        soltar_mirada(entrada);
    }
}

void PilotoDeSendero::soltar_mirada(engine::Input& entrada) {
    for (const char* a : {Acciones::MIRAR_IZQ, Acciones::MIRAR_DER, Acciones::MIRAR_ARRIBA, Acciones::MIRAR_ABAJO})
        entrada.release_action(a);
}

void PilotoDeSendero::_mirar(Mundo& mundo, const vec3& punto, bool arriba, engine::Input& entrada) {
    // The look stick turns the camera toward what matters, as a player keeps it in view.
    soltar_mirada(entrada);
    const senderos::Camara* camara = mundo.camara();
    if (!camara) return;
    const glm::mat3 ejes = camara->global_transform().basis;
    const vec3 adelante = plano(-ejes[2]), derecha = plano(ejes[0]);
    const vec3 hacia = plano(punto - camara->global_position());
    if (glm::length(adelante) < 1e-3f || glm::length(hacia) < 1e-3f) return;
    const float angulo = std::atan2(glm::dot(glm::normalize(hacia), glm::normalize(derecha)),
                                    glm::dot(glm::normalize(hacia), glm::normalize(adelante)));
    if (std::abs(angulo) > MIRA_TOLERANCIA) {
        const float fuerza = std::clamp(std::abs(angulo) * 2.0f, MIRA_MINIMA, 1.0f);
        entrada.press_action(angulo > 0 ? Acciones::MIRAR_DER : Acciones::MIRAR_IZQ, fuerza);
    }
    if (arriba) entrada.press_action(Acciones::MIRAR_ARRIBA);
}

void PilotoDeSendero::_caminar(Mundo& mundo, const senderos::Velandro& j, engine::Input& entrada, double dt) {
    const vec3 p = j.global_position();
    const Celda aqui = Mundo::celda_de(p);
    auto en_ruta = std::find(_ruta.begin(), _ruta.end(), aqui);
    _rehacer -= dt;
    if (en_ruta == _ruta.end() || _rehacer <= 0) {
        _ruta = senderos::Grilla::camino(mundo.filas, aqui, mundo.info.jefe);
        _rehacer = REHACER_RUTA;
        en_ruta = std::find(_ruta.begin(), _ruta.end(), aqui);
    }
    if (en_ruta == _ruta.end() || en_ruta + 1 == _ruta.end()) {
        // Off the route, or at its end: straight at the arena's middle.
        _hacia(j, plano(Mundo::centro_de(mundo.info.jefe) - p), entrada);
        return;
    }
    const Celda siguiente = *(en_ruta + 1);
    const vec3 meta = Mundo::centro_de(siguiente);
    _hacia(j, plano(meta - p), entrada);

    // Over fallen branches, and over whatever stops him.
    if (mundo.caracter(siguiente) == senderos::Grilla::RAMA && glm::length(plano(meta - p)) < SALTO_RAMA)
        _saltar(entrada);
    const vec3 v = j.velocity();
    if (std::hypot(v.x, v.z) < QUIETO && j.is_on_floor()) _atascado += dt;
    else _atascado = 0;
    if (_atascado > ATASCADO) {
        _saltar(entrada);
        _atascado = 0;
    }
}

void PilotoDeSendero::_pelear(Mundo& mundo, const senderos::Velandro& j, const vec3& jefe, engine::Input& entrada) {
    const vec3 p = j.global_position();
    vec3 fuera = plano(p - jefe);
    const float r = glm::length(fuera);
    fuera = r > 0.01f ? fuera / r : vec3(1.0f, 0.0f, 0.0f);
    auto rumbo = [&] {
        const vec3 vuelta = vec3(-fuera.z, 0.0f, fuera.x) * _sentido;
        return glm::normalize(vuelta + fuera * std::clamp((RADIO_PELEA - r) * 0.8f, -1.5f, 1.5f));
    };
    vec3 w = rumbo();
    // Round the other way before a wall or the arena's edge.
    const auto& a = mundo.info.arena;
    const Celda adelante = Mundo::celda_de(p + w * SONDA);
    const bool en_arena = adelante.x >= a.x0 && adelante.x <= a.x1 && adelante.y >= a.y0 && adelante.y <= a.y1;
    if ((mundo.es_pared(adelante) || !en_arena) && !queda(_cambio)) {
        _sentido = -_sentido;
        _cambio = CAMBIO;
        w = rumbo();
    }
    _hacia(j, w, entrada);
    if (r < ALCANCE_RAYO) _rayo(j, entrada);
    // Dragged in by a lasso, over it: coming down on a boss is a stomp.
    if (queda(j.lazo) && r < SALTO_LAZO && j.is_on_floor()) _saltar(entrada);
}

void PilotoDeSendero::_hacia(const senderos::Velandro& j, vec3 w, engine::Input& entrada) {
    const float largo = glm::length(w);
    float x = 0.0f, y = 0.0f;
    if (largo > 1e-3f) {
        w /= largo;
        vec3 adelante, derecha;
        j.direcciones(adelante, derecha);
        x = glm::dot(w, derecha);
        y = glm::dot(w, adelante);
        // Confused, his controls turn round: so does the pilot.
        if (queda(j.confundido)) {
            x = -x;
            y = -y;
        }
    }
    entrada.press_action(Acciones::DERECHA, std::max(0.0f, x));
    entrada.press_action(Acciones::IZQUIERDA, std::max(0.0f, -x));
    entrada.press_action(Acciones::ADELANTE, std::max(0.0f, y));
    entrada.press_action(Acciones::ATRAS, std::max(0.0f, -y));
}

void PilotoDeSendero::_rayo(const senderos::Velandro& j, engine::Input& entrada) {
    // Pressed a step ahead, it strikes on the very step the lightning is ready again.
    if (j.espera_rayo > PASO + 1e-9 || _rayo_pasos > 0 || entrada.is_pressed(Acciones::RAYO)) return;
    entrada.press_action(Acciones::RAYO);
    _rayo_pasos = PASOS_PULSO;
}

void PilotoDeSendero::_saltar(engine::Input& entrada) {
    if (_salto > 0 || _descanso > 0) return;
    entrada.press_action(Acciones::SALTAR);
    _salto = PASOS_SALTO;
}

void PilotoDeSendero::_pulsos(engine::Input& entrada) {
    // Presses are held a few steps, then let go for as long before the next.
    if (_descanso > 0) --_descanso;
    if (_salto > 0 && --_salto == 0) {
        entrada.release_action(Acciones::SALTAR);
        _descanso = PASOS_PULSO;
    }
    if (_rayo_pasos > 0 && --_rayo_pasos == 0) entrada.release_action(Acciones::RAYO);
}

} // namespace app
