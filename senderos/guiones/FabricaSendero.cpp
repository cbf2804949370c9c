#include "senderos/guiones/FabricaSendero.h"

namespace senderos {

// The trail critters (Bicho) are made here as they come in.
engine::Ref<comun::VistaDeBicho> FabricaSendero::crear_bicho(const Lugar&, std::string_view, std::string_view) {
    return nullptr;
}

// The trail bosses (Jefe) are made here as they come in.
engine::Ref<JefeDelMundo> FabricaSendero::crear_jefe(const Lugar&, std::string_view, const JefeDelMundo::Ficha&) {
    return nullptr;
}

} // namespace senderos
