/*
 * Defines the game's rumbles and sends them to the pads through the tree's platform.
 */
#include "comun/Vibracion.h"

#include "comun/Servicios.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"

namespace comun {

const Vibracion Vibracion::GOLPE{0.9f, 0.6f, 0.3};
const Vibracion Vibracion::PISOTON{0.35f, 0.2f, 0.12};
const Vibracion Vibracion::RAYO{0.2f, 0.7f, 0.18};

void Vibracion::sentir(const engine::Node& desde) const {
    engine::SceneTree* arbol = desde.tree();
    // A node outside the tree has no platform to reach, so nothing shakes.
    if (!arbol || !Servicios::ajustes(desde).vibracion) return;
    arbol->platform().rumble(grave, aguda, segundos);
}

} // namespace comun
