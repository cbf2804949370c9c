#include "comun/Congelador.h"

#include <algorithm>

namespace comun {

Congelador::Congelador() { set_process_mode(engine::ProcessMode::Pausable); }

void Congelador::golpe(double segundos) { restante = std::max(restante, segundos); }

void Congelador::update(double dt) { restante = std::max(0.0, restante - dt); }

} // namespace comun
