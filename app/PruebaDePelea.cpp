/*
 * Runs a trail world under the pilot and quits the application once the chosen moment is reached.
 * Physics steps drive the pilot and advance the fight clock; frame updates read that clock, or
 * time the finished finale, and decide when to stop.
 */
#include "app/PruebaDePelea.h"

#include "comun/Visita.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "senderos/escenas/EscenaSendero.h"
#include "comun/CuerpoVelandro.h"
#include "senderos/guiones/Final.h"
#include "senderos/guiones/Jefe.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"

namespace app {

PruebaDePelea::PruebaDePelea(const std::filesystem::path& datos, int mundo, int semilla, Hasta hasta)
    : engine::Node("PruebaDePelea"), _hasta(hasta) {
    _visita = static_cast<comun::Visita*>(add_child(senderos::EscenaSendero::crear(datos, mundo, semilla)));
}

senderos::Mundo& PruebaDePelea::mundo() const { return static_cast<senderos::Mundo&>(_visita->constructor()); }

// Before the world's own step: what it presses moves the player in this very step.
void PruebaDePelea::physics_update(double dt) {
    _piloto.conducir(_visita->instantanea(), tree()->input(), dt);
    // The clock starts with the first fight step and then runs on even if the pilot leaves that
    // phase, since _pelea is above zero by then.
    if (_piloto.fase() == senderos::Piloto::Fase::Pelea || _pelea > 0) _pelea += dt;
}

// True when the player's mesh and at least one boss's mesh are visible in the same frame.
bool PruebaDePelea::_a_la_vista() const {
    // Both blink after a hit: the picture waits for a frame that shows them.
    const senderos::Mundo& m = mundo();
    const senderos::Velandro* j = m.jugador.get();
    if (!j || !j->malla()->visible()) return false;
    for (const auto& r : m.jefes)
        if (const auto* jefe = dynamic_cast<const senderos::Jefe*>(r.get()); jefe && jefe->malla()->visible())
            return true;
    return false;
}

void PruebaDePelea::update(double dt) {
    if (_salir) return;
    bool listo = false;
    // Time alone is not enough: past PELEA it goes on waiting, frame by frame, until both can be
    // seen.
    if (_hasta == Hasta::Pelea) listo = _pelea >= PELEA && _a_la_vista();
    if (_hasta == Hasta::Final) {
        const senderos::Mundo& m = mundo();
        const auto* final = m.raiz ? m.raiz->find_child_of_type<senderos::Final>() : nullptr;
        // Time adds up just while the finale reports itself finished, so the quit comes REPOSO
        // seconds after its end.
        if (final && final->terminado()) _terminado += dt;
        listo = _terminado >= REPOSO;
    }
    if (!listo) return;
    _salir = true;
    tree()->quit();
}

} // namespace app
