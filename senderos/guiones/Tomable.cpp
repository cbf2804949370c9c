/*
 * Fits the common pickup to the trail: one shared material, a clock offset by position, and its
 * cell marked when taken.
 */
#include "senderos/guiones/Tomable.h"

#include "senderos/guiones/Contexto.h"

namespace senderos {

const engine::MaterialPtr& Tomable::material() {
    static const engine::MaterialPtr m = material_de(BRILLO);
    return m;
}

Tomable::Tomable(Contexto& contexto, Celda c, std::string t)
    : comun::Tomable(contexto, std::move(t), RADIO, material()), mundo(contexto), celda(c) {}

// At x = 10, z = 20 this gives 10.5.
double Tomable::_fase(const glm::vec3& p) const { return (double(p.x) + double(p.z)) * DESFASE; }

void Tomable::_marcar_tomado() { mundo.tomar(celda); }

} // namespace senderos
