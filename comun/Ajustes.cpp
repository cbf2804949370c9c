/*
 * Steps through the offered speeds and brings a set of values back into range.
 */
#include "comun/Ajustes.h"

#include <algorithm>
#include <cstdlib>

namespace comun {

int Ajustes::siguiente_velocidad(int velocidad) {
    const auto it = std::find(VELOCIDADES.begin(), VELOCIDADES.end(), velocidad);
    // A speed that is not offered goes to the front as well: 75 gives 100, just as 50 does.
    if (it == VELOCIDADES.end() || it + 1 == VELOCIDADES.end()) return VELOCIDADES.front();
    return *(it + 1);
}

Ajustes Ajustes::sujetados() const {
    Ajustes a = *this;
    a.volumen_musica = std::clamp(volumen_musica, 0, VOLUMEN_MAX);
    a.volumen_efectos = std::clamp(volumen_efectos, 0, VOLUMEN_MAX);
    // Only a strictly nearer speed replaces the candidate, so a tie keeps the faster one: 75 gives
    // 80.
    int cercana = VELOCIDADES.front();
    for (int v : VELOCIDADES)
        if (std::abs(v - asistencia_velocidad) < std::abs(cercana - asistencia_velocidad)) cercana = v;
    a.asistencia_velocidad = cercana;
    return a;
}

} // namespace comun
