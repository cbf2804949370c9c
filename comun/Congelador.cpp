#include "comun/Congelador.h"

#include <algorithm>

namespace comun {

Congelador::Congelador() { set_process_mode(engine::ProcessMode::Pausable); }

void Congelador::golpe(double segundos) { restante = std::max(restante, segundos); }

void Congelador::update(double dt) {
    restante -= dt;
    // Frames of 1/60 s do not add up exactly to 5/60: what is left below a
    // nanosecond is rounding, not another frame of freeze.
    if (restante < 1e-9) restante = 0;
}

} // namespace comun
