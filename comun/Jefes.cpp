/*
 * Holds handles that may outlive their bosses, so counting and summing test each one before using
 * it, while the list's size includes the dead ones.
 */
#include "comun/Jefes.h"

#include <algorithm>

namespace comun {

float Jefes::Barra::lleno() const { return std::clamp(float(quedan) / float(std::max(total, 1)), 0.0f, 1.0f); }

void Jefes::agregar(engine::Ref<VistaDeJefe> jefe) {
    if (jefe) _lista.push_back(std::move(jefe));
}

void Jefes::quitar(const VistaDeJefe& jefe) {
    std::erase_if(_lista, [&](const engine::Ref<VistaDeJefe>& r) { return r.raw() == &jefe || !r; });
}

int Jefes::vivos() const {
    return int(std::count_if(_lista.begin(), _lista.end(), [](const engine::Ref<VistaDeJefe>& r) { return bool(r); }));
}

Jefes::Barra Jefes::barra(bool solo_despiertos) const {
    Barra barra;
    for (const engine::Ref<VistaDeJefe>& r : _lista) {
        const VistaDeJefe* jefe = r.get();
        if (!jefe || (solo_despiertos && !jefe->despierto())) continue;
        ++barra.cuantos;
        barra.total += jefe->maximo();
        barra.quedan += jefe->hp();
    }
    // Bosses at 3 of 5 and 1 of 3 give a total of 8 with 4 left, so lleno() is 0.5.
    return barra;
}

} // namespace comun
