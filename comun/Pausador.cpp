/*
 * Holds one pause reason at a time and reports whether each request changed it.
 */
#include "comun/Pausador.h"

namespace comun {

bool Pausador::pausar(MotivoDePausa motivo) {
    if (motivo == MotivoDePausa::Ninguno) return reanudar();
    if (_motivo == motivo) return false;
    // FocoPerdido during the player's own pause is ignored, so Jugador stays; FinDelJuego replaces
    // either.
    if (pausado() && motivo != MotivoDePausa::FinDelJuego) return false;
    _motivo = motivo;
    return true;
}

bool Pausador::reanudar() {
    if (!pausado()) return false;
    _motivo = MotivoDePausa::Ninguno;
    return true;
}

bool Pausador::alternar() {
    if (_motivo == MotivoDePausa::FinDelJuego) return false;
    if (pausado()) return reanudar();
    return pausar(MotivoDePausa::Jugador);
}

} // namespace comun
