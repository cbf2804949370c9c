#pragma once
#include "comun/VistaDeJefe.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

namespace comun {

// The bosses of the loaded world, in order of creation, as both modes keep
// them: what lightning and the boss tune look through, what the HUD's boss
// bar adds up and what `jefes_vivos` counts. A boss leaves the list when it
// falls; one freed some other way stays listed but no longer counts.
class Jefes {
public:
    using Lista = std::vector<engine::Ref<VistaDeJefe>>;

    // What one bar standing for several bosses shows.
    struct Barra {
        int cuantos = 0;  // the bosses it stands for
        int total = 0;    // the sum of their maximum
        int quedan = 0;   // the sum of their hit points
        // The share of the bar still full: at most 1, and never a division by 0.
        float lleno() const;
    };

    void agregar(engine::Ref<VistaDeJefe> jefe);
    // Takes that boss out (and any that no longer exist).
    void quitar(const VistaDeJefe& jefe);
    void vaciar() { _lista.clear(); }

    // How many listed bosses still exist.
    int vivos() const;
    // The bar of every boss that exists, or only of those awake.
    Barra barra(bool solo_despiertos) const;

    // A copy of the list as it stands: what a strike hits, though it adds or takes bosses.
    Lista ahora() const { return _lista; }
    const Lista& lista() const { return _lista; }
    std::size_t size() const { return _lista.size(); }
    bool empty() const { return _lista.empty(); }
    const engine::Ref<VistaDeJefe>& back() const { return _lista.back(); }
    Lista::const_iterator begin() const { return _lista.begin(); }
    Lista::const_iterator end() const { return _lista.end(); }

private:
    Lista _lista;
};

} // namespace comun
