/*
 * Turns a name or a number into a call on a service, answering false when that service is absent.
 */
#include "comun/Audicion.h"

#include "comun/Servicios.h"

#include "comun/Musica.h"
#include "comun/Sonido.h"
#include "engine/core/SceneTree.h"

namespace comun {

bool tocar_efecto(engine::SceneTree& arbol, std::string_view nombre) {
    auto* sonido = Servicios::sonido(&arbol);
    return sonido && sonido->tocar_por_nombre(nombre);
}

bool tocar_cancion(engine::SceneTree& arbol, int numero) {
    auto* musica = Servicios::musica(&arbol);
    if (!musica || numero < 0 || numero > 8) return false;
    // The service counts from zero: 1 becomes 0, 8 becomes 7, and the boss's 0 becomes -1.
    musica->poner(numero == 0 ? -1 : numero - 1);
    return true;
}

} // namespace comun
