#include "rivera/guiones/Contexto.h"

namespace rivera {

bool Contexto::hay_solido(float, float) const {
    no_ofrece("hay_solido");
    return false;
}

bool Contexto::peligro_en(float, float) const {
    no_ofrece("peligro_en");
    return false;
}

std::optional<glm::vec3> Contexto::jefe_a_tiro(float, int, float) const {
    no_ofrece("jefe_a_tiro");
    return std::nullopt;
}

int Contexto::ancho_del_nivel() const {
    no_ofrece("ancho_del_nivel");
    return 0;
}

} // namespace rivera
