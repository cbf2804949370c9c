/*
 * Keeps one progress mark for the whole world and one since the last return to play, and times how
 * long the second goes unbeaten.
 */
#include "app/Avance.h"

namespace app {

Avance::Avance(double inicio) : _mejor(inicio), _desde_vuelta(inicio) {}

bool Avance::ver(double avance, bool en_juego, double dt) {
    if (!en_juego) return false;
    if (_volviendo) {
        _volviendo = false;
        _desde_vuelta = avance;
        _sin_avanzar = 0;
    }
    // Small gains leave the mark where it is, so they add up: from 10.0, reaching 10.2 is not
    // enough but 10.3 is.
    if (avance > _desde_vuelta + PASO) {
        _desde_vuelta = avance;
        _sin_avanzar = 0;
    } else {
        _sin_avanzar += dt;
    }
    if (avance <= _mejor + PASO) return false;
    _mejor = avance;
    return true;
}

} // namespace app
