/*
 * Builds the riverbank screen by wrapping a new Mundo in a comun::Visita for the world asked for,
 * and hands the caller sole ownership of the result.
 */
#include "rivera/escenas/EscenaRivera.h"

#include "comun/Visita.h"
#include "rivera/guiones/Mundo.h"

namespace rivera {

std::unique_ptr<engine::Node> EscenaRivera::crear(const std::filesystem::path& datos, int mundo) {
    return std::make_unique<comun::Visita>(std::make_unique<Mundo>(datos), mundo);
}

} // namespace rivera
