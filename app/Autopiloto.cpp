/*
 * After each frame, reads a snapshot of the current world screen, sets it against the tally in
 * `_cuenta` and, while the world is still undecided, hands it to the mode's pilot to press inputs.
 * A tally opens when a new mode or world number is seen and closes through `_terminar` or
 * `_fallar`, which print a line and let go of the inputs. `_listo` holds the autopilot idle until
 * another world comes, while `_fallo` stops it for the rest of the run.
 */
#include "app/Autopiloto.h"

#include "comun/Reglas.h"
#include "comun/Visita.h"
#include "rivera/guiones/Piloto.h"
#include "senderos/guiones/Piloto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

Autopiloto::Autopiloto(engine::App& app, std::string cual) : _app(app), _cual(std::move(cual)) {}
Autopiloto::~Autopiloto() = default;

// Riverbank columns are one unit wide, so x=12.7 is column 12; otherwise the position is divided
// by the snapshot's cell size. `floor` keeps negative positions in their own cell: x=-0.5 gives
// -1, where a plain cast would give 0.
std::string Autopiloto::_donde(const comun::Instantanea& foto) const {
    char linea[96];
    if (!foto.jugador) return "sin jugador";
    const glm::vec3 p = foto.jugador->posicion;
    if (foto.modo == "rivera")
        std::snprintf(linea, sizeof linea, "x=%.1f y=%.1f (columna %d)", p.x, p.y, int(std::floor(p.x)));
    else
        std::snprintf(linea, sizeof linea, "x=%.1f z=%.1f (celda %d,%d)", p.x, p.z, int(std::floor(p.x / foto.celda)),
                      int(std::floor(p.z / foto.celda)));
    return linea;
}

// Needs `_piloto` to be set, since the pilot measures the starting progress. That value becomes
// the mark to beat, so only ground gained from here on counts as advancing.
void Autopiloto::_empezar(const comun::Instantanea& foto) {
    Cuenta c;
    c.avance = Avance(_piloto->avance(foto));
    c.mundo = foto.mundo;
    c.vidas = foto.vidas;
    c.avati_al_entrar = foto.avati;
    c.mas_lejos = _donde(foto);
    _cuenta = c;
    _listo = false;
}

// Needs an open tally. Avatí is reported as a difference: entering with 5 and ending with 9 prints
// 4.
void Autopiloto::_terminar(const comun::Instantanea& foto, const char* como, bool viene_otro) {
    const Cuenta& c = *_cuenta;
    std::printf("Autopiloto: %s mundo %d %s (%s) en %.1f s de juego, %d vidas perdidas, %d avatí\n", foto.modo.c_str(),
                c.mundo, como, _cual.c_str(), c.tiempo, c.vidas_perdidas, foto.avati - c.avati_al_entrar);
    std::fflush(stdout);
    _listo = true;
    _piloto->soltar_todo(_app.tree().input());
    // Headless the proof is done: at once, or once the next world has come (the report shows it).
    if (_app.config().headless && !viene_otro) _app.tree().quit(0);
}

void Autopiloto::_fallar(const comun::Instantanea& foto, const std::string& por_que) {
    const Cuenta& c = *_cuenta;
    std::string tropiezo = _piloto->tropiezo().empty() ? "" : "; lo que no pudo: " + _piloto->tropiezo();
    std::printf("Autopiloto: FALLA %s mundo %d (%s) a los %.1f s: %s, en %s; lo más lejos que llegó: %s; %s%s\n",
                foto.modo.c_str(), c.mundo, _cual.c_str(), c.tiempo, por_que.c_str(), _donde(foto).c_str(),
                c.mas_lejos.c_str(), _piloto->intento().c_str(), tropiezo.c_str());
    std::fflush(stdout);
    _fallo = true;
    // `after_frame` returns at once from now on and never calls the pilot again, so an input left
    // pressed here would stay pressed.
    _piloto->soltar_todo(_app.tree().input());
    if (_app.config().headless) _app.tree().quit(1);
}

void Autopiloto::after_frame(double dt) {
    if (_fallo) return;
    auto* visita = dynamic_cast<comun::Visita*>(_app.tree().current_screen());
    if (!visita || visita->carga_pendiente()) return;
    const comun::Instantanea foto = visita->instantanea();
    if (foto.modo.empty()) return;
    // Progress measured by one mode's pilot means nothing to the other's, so the old tally goes
    // with the old pilot.
    if (!_piloto || foto.modo != _modo) {
        _modo = foto.modo;
        if (_modo == "rivera") _piloto = std::make_unique<rivera::Piloto>();
        else _piloto = std::make_unique<senderos::Piloto>();
        _cuenta.reset();
    }
    if (!_cuenta || _cuenta->mundo != foto.mundo) {
        if (_listo && _app.config().headless) {
            // The next world has come: the proof is done.
            _piloto->soltar_todo(_app.tree().input());
            _app.tree().quit(0);
            return;
        }
        _empezar(foto);
    }
    // The finished world can stay on screen for some frames before the next one loads; the inputs
    // are kept released through them.
    if (_listo) {
        _piloto->soltar_todo(_app.tree().input());
        return;
    }
    Cuenta& c = *_cuenta;
    // Paused frames add no game time. Once the visit is over the code goes on even if paused, so
    // that running out of lives is still noticed below.
    if (_app.tree().is_paused() && !visita->fin()) return;
    c.tiempo += dt;

    // Compared with the previous frame's count: going from 3 to 2 adds one loss, while gaining a
    // life only moves the reference.
    if (foto.vidas < c.vidas) {
        c.vidas_perdidas += c.vidas - foto.vidas;
        c.avance.vida_perdida();
        // Where and doing what, as last seen alive.
        c.ultima_muerte = c.ultimo_visto + " (" + c.ultimo_intento + ")";
    }
    c.vidas = foto.vidas;
    // Taken only while he is alive and in play, so after a death these still hold the last moment
    // before it.
    if (foto.jugador && !foto.jugador->muerto && !visita->esperando_tras_morir()) {
        c.ultimo_visto = _donde(foto);
        c.ultimo_intento = _piloto->intento();
    }

    // Tested before the failures, so a world finished on the same frame as the time runs out
    // counts as finished. The last world has no successor, so a headless run ends there at once.
    if (std::find(visita->terminados.begin(), visita->terminados.end(), c.mundo) != visita->terminados.end()) {
        _terminar(foto, "terminado por el portal", c.mundo < comun::Reglas::MUNDOS);
        return;
    }
    if (foto.final_terminado) {
        _terminar(foto, "terminado: Kerana", false);
        return;
    }
    if (visita->fin()) {
        _fallar(foto, "se quedó sin vidas; la última la perdió en " + c.ultima_muerte.value_or("?"));
        return;
    }
    if (c.tiempo > LIMITE) {
        _fallar(foto, "no terminó en su tiempo");
        return;
    }

    _piloto->conducir(foto, _app.tree().input(), dt);
    const bool en_juego = foto.jugador && !foto.jugador->muerto && !visita->esperando_tras_morir();
    // Waiting to come back after a death adds to the world's time but not to the stall count,
    // because `ver` ignores frames out of play.
    if (c.avance.ver(_piloto->avance(foto), en_juego, dt)) c.mas_lejos = _donde(foto);
    if (c.avance.sin_avanzar() > SIN_AVANZAR) _fallar(foto, "dejó de avanzar");
}

// Speaks only for a world still open, as the others have already printed their line. An open tally
// implies a pilot, because `after_frame` makes the pilot first.
void Autopiloto::before_exit() {
    if (!_fallo && !_listo && _cuenta) {
        auto* visita = dynamic_cast<comun::Visita*>(_app.tree().current_screen());
        if (visita) {
            const comun::Instantanea foto = visita->instantanea();
            std::printf("Autopiloto: %s mundo %d sin terminar (%s) a los %.1f s, en %s; %s\n", foto.modo.c_str(),
                        _cuenta->mundo, _cual.c_str(), _cuenta->tiempo, _donde(foto).c_str(),
                        _piloto->intento().c_str());
        }
    }
}

} // namespace app
