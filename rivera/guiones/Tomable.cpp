/*
 * Supplies the shared pickup with its riverbank radius, material and clock offset, and reports its
 * tile to the world when taken.
 */
#include "rivera/guiones/Tomable.h"

#include "rivera/guiones/Contexto.h"

namespace rivera {

const engine::MaterialPtr& Tomable::material() {
    // Built on the first call, then reused.
    static const engine::MaterialPtr m = material_de(BRILLO);
    return m;
}

Tomable::Tomable(Contexto& contexto, std::string c, std::string t)
    : comun::Tomable(contexto, std::move(t), RADIO, material()), mundo(contexto), celda(std::move(c)) {}

double Tomable::_fase(const glm::vec3& p) const { return double(p.x) * DESFASE; }

void Tomable::_marcar_tomado() { mundo.tomar(celda); }

} // namespace rivera
