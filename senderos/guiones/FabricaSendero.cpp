/*
 * Both makers follow the same order: construct the creature with its world and player, place it,
 * then hand it to the root, which takes ownership. The position is set before add_child so the
 * creature is already in place when it enters the world. Callers receive a Ref to the base type.
 */
#include "senderos/guiones/FabricaSendero.h"

#include "engine/core/Node.h"
#include "senderos/guiones/Bicho.h"
#include "senderos/guiones/Jefe.h"

#include <memory>
#include <string>

namespace senderos {

engine::Ref<comun::VistaDeBicho> FabricaSendero::crear_bicho(const Lugar& lugar, std::string_view clase,
                                                             std::string_view modo) {
    auto nuevo = std::make_unique<Bicho>(lugar.mundo, lugar.jugador, clase, modo);
    nuevo->set_position(lugar.posicion);
    auto* bicho = static_cast<Bicho*>(lugar.raiz.add_child(std::move(nuevo)));
    // A null from add_child becomes a null Ref.
    return bicho ? engine::ref_as<comun::VistaDeBicho>(*bicho) : nullptr;
}

engine::Ref<JefeDelMundo> FabricaSendero::crear_jefe(const Lugar& lugar, std::string_view clase,
                                                    const JefeDelMundo::Ficha& ficha) {
    auto nuevo = std::make_unique<Jefe>(lugar.mundo, lugar.jugador, std::string(clase), ficha);
    nuevo->set_position(lugar.posicion);
    auto* jefe = static_cast<Jefe*>(lugar.raiz.add_child(std::move(nuevo)));
    return engine::ref_as<JefeDelMundo>(*jefe);
}

} // namespace senderos
