/*
 * Opens a riverbank level as a child visit and, on the first update that finds a player, moves him
 * once to a spot left of the first boss letter in the grid.
 */
#include "app/PruebaDeRivera.h"

#include "comun/Visita.h"
#include "rivera/escenas/EscenaRivera.h"
#include "rivera/guiones/Camara.h"
#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/Mundo.h"
#include "rivera/guiones/Velandro.h"

namespace app {

PruebaDeRivera::PruebaDeRivera(const std::filesystem::path& datos, int mundo) : engine::Node("PruebaDeRivera") {
    _visita = static_cast<comun::Visita*>(add_child(rivera::EscenaRivera::crear(datos, mundo)));
}

void PruebaDeRivera::update(double) {
    if (_puesto) return;
    // The cast is unchecked: it holds only while the visit's constructor is a rivera::Mundo.
    auto& rivera = static_cast<rivera::Mundo&>(_visita->constructor());
    rivera::Velandro* j = rivera.jugador.get();
    if (!j) return;
    // Set before the search, so a grid without a boss letter is scanned once, not on every frame.
    _puesto = true;
    const rivera::Grilla& g = rivera.grilla;
    for (int r = 0; r < g.alto(); ++r)
        for (int c = 0; c < int(g.filas()[size_t(r)].size()); ++c) {
            // A boss in column 40 puts him at x = 40.5 - 7 = 33.5.
            if (!rivera::Casillas::jefe(g.tile(c, r))) continue;
            // Dropped from just above the boss's own floor height.
            j->set_global_position({float(c) + 0.5f - ANTES_DEL_JEFE, g.base_de_fila(r) + 0.5f, 0.0f});
            if (rivera::Camara* camara = rivera.camara()) camara->colocar();
            return;
        }
}

} // namespace app
