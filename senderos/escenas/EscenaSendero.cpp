/*
 * Assembles the trail screen: a new Mundo takes the data path and seed, and the Visita that owns
 * it takes the world number.
 */
#include "senderos/escenas/EscenaSendero.h"

#include "comun/Visita.h"
#include "senderos/guiones/Mundo.h"

namespace senderos {

std::unique_ptr<engine::Node> EscenaSendero::crear(const std::filesystem::path& datos, int mundo, int semilla) {
    return std::make_unique<comun::Visita>(std::make_unique<Mundo>(datos, semilla), mundo);
}

} // namespace senderos
