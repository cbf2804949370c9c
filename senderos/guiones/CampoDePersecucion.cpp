/*
 * Counts time down to each rebuild of the step map and picks a critter's way by comparing the
 * counts of its cell and the four around it.
 */
#include "senderos/guiones/CampoDePersecucion.h"

#include "senderos/guiones/Grilla.h"

namespace senderos {

bool CampoDePersecucion::contar(double dt, const std::vector<std::string>& filas, Celda jugador) {
    _t -= dt;
    if (_t > 0.0) return false;
    _t = CADA;
    refrescar(filas, jugador);
    return true;
}

void CampoDePersecucion::refrescar(const std::vector<std::string>& filas, Celda jugador) {
    if (!Grilla::caminable(Grilla::en(filas, jugador))) return;
    Grilla::distancias(filas, jugador, true, _mapa);
}

Celda CampoDePersecucion::paso_hacia_jugador(Celda c) const {
    const std::optional<int> aqui = _mapa.pasos(c);
    if (!aqui) return {0, 0};
    int mejor = *aqui;
    Celda paso{0, 0};
    // Only a strictly smaller count replaces the best, so ties go to the earlier direction: from
    // 5, with 4 both north and east, the step is north.
    for (Celda d : {Celda{0, -1}, Celda{1, 0}, Celda{0, 1}, Celda{-1, 0}}) {
        const std::optional<int> vecino = _mapa.pasos(c + d);
        if (vecino && *vecino < mejor) {
            mejor = *vecino;
            paso = d;
        }
    }
    return paso;
}

int CampoDePersecucion::pasos_hasta_jugador(Celda c) const { return _mapa.pasos(c).value_or(LEJOS); }

} // namespace senderos
