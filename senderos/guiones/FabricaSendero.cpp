#include "senderos/guiones/FabricaSendero.h"

#include "engine/core/Node.h"
#include "senderos/guiones/Bicho.h"

#include <memory>

namespace senderos {

engine::Ref<comun::VistaDeBicho> FabricaSendero::crear_bicho(const Lugar& lugar, std::string_view clase,
                                                             std::string_view modo) {
    auto nuevo = std::make_unique<Bicho>(lugar.mundo, lugar.jugador, clase, modo);
    nuevo->set_position(lugar.posicion);
    auto* bicho = static_cast<Bicho*>(lugar.raiz.add_child(std::move(nuevo)));
    return bicho ? engine::ref_as<comun::VistaDeBicho>(*bicho) : nullptr;
}

// The trail bosses (Jefe) are made here as they come in.
engine::Ref<JefeDelMundo> FabricaSendero::crear_jefe(const Lugar&, std::string_view, const JefeDelMundo::Ficha&) {
    return nullptr;
}

} // namespace senderos
