/*
 * Fills part of a world's snapshot by walking the root's direct children once and sorting them by
 * dynamic type; deeper nodes are not looked at.
 */
#include "comun/Instantanea.h"

#include "comun/Portal.h"
#include "comun/Proyectil.h"
#include "comun/Tomable.h"
#include "engine/core/Node.h"
#include "engine/core/Node3D.h"

namespace comun {

int Instantanea::bichos_despiertos() const {
    int n = 0;
    for (const Criatura& b : bichos) n += b.despierto ? 1 : 0;
    return n;
}

void Instantanea::leer_utileria(const engine::Node& raiz) {
    for (const auto& hijo : raiz.children()) {
        const engine::Node* nodo = hijo.get();
        // A node queued for deletion can still be among the children.
        if (nodo->is_queued_for_deletion()) continue;
        if (const auto* t = dynamic_cast<const Tomable*>(nodo)) {
            if (!t->tomado()) tomables.push_back(t->global_position());
        } else if (const auto* p = dynamic_cast<const Proyectil*>(nodo)) {
            peligros.push_back(p->global_position());
        } else if (const auto* portal = dynamic_cast<const Portal*>(nodo)) {
            portal_abierto = portal_abierto || portal->abierto;
            // jefes and meta must be filled before this call, since an empty list reads as no boss
            // left. With two portals, the later child sets the place.
            if (jefes.empty() && meta != Meta::Final) {
                meta = Meta::Portal;
                lugar_de_la_meta = portal->global_position();
            }
        }
    }
}

} // namespace comun
