/*
 * Switches a creature's materials between their own look and a ghostly one, going by a record
 * taken at the first call; entry i of _colores belongs to entry i of _mallas_sombra, so the two
 * lists must grow together.
 */
#include "comun/FormaSombra.h"

#include "engine/render/MeshInstance3D.h"

namespace comun {

void FormaSombra::_registrar(engine::Node& nodo) {
    for (const auto& hijo : nodo.children()) {
        if (auto* p = dynamic_cast<engine::MeshInstance3D*>(hijo.get()); p && p->material()) {
            const engine::Material& m = *p->material();
            _colores.push_back({m.color, m.blend, m.emission, m.emission_energy});
            _mallas_sombra.push_back(p->material());
        }
        _registrar(*hijo);
    }
}

void FormaSombra::sombrear(engine::Node& criatura, bool on) {
    if (!_registrada) {
        _registrar(criatura);
        _registrada = true;
    }
    for (size_t i = 0; i < _mallas_sombra.size(); ++i) {
        const auto m = _mallas_sombra[i].lock();
        if (!m) continue;
        const Color& antes = _colores[i];
        if (on) {
            // Only the alpha is replaced, and the rest comes from the recorded colour, so shading
            // twice in a row gives the same look.
            m->color = glm::vec4(glm::vec3(antes.color), ALFA);
            m->blend = engine::BlendMode::Alpha;
            m->emission = BRILLO;
            m->emission_energy = ENERGIA;
        } else {
            m->color = antes.color;
            m->blend = antes.mezcla;
            m->emission = antes.emision;
            m->emission_energy = antes.energia;
        }
    }
}

} // namespace comun
