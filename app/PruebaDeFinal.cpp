/*
 * Works in two stages, each run once and spread over separate updates. The first waits for the
 * bosses, places the player near the first of them and fells them all; the second waits for a
 * finale node to appear and moves the player next to it. The camera is placed again after each
 * move.
 */
#include "app/PruebaDeFinal.h"

#include "comun/Visita.h"
#include "engine/physics/PhysicsWorld.h"
#include "rivera/escenas/EscenaRivera.h"
#include "rivera/guiones/Camara.h"
#include "rivera/guiones/Final.h"
#include "rivera/guiones/Jefe.h"
#include "rivera/guiones/Mundo.h"
#include "rivera/guiones/Velandro.h"

#include <vector>

namespace app {

namespace {

// Every node of type T right under the world's root.
template <class T>
std::vector<T*> todos(engine::Node& raiz) {
    // Nodes already queued for deletion are left out, so one on its way out is not taken for a
    // live boss or finale.
    std::vector<T*> hallados;
    for (const auto& hijo : raiz.children())
        if (auto* t = dynamic_cast<T*>(hijo.get()); t && !hijo->is_queued_for_deletion()) hallados.push_back(t);
    return hallados;
}

} // namespace

PruebaDeFinal::PruebaDeFinal(const std::filesystem::path& datos, int mundo) : engine::Node("PruebaDeFinal") {
    _visita = static_cast<comun::Visita*>(add_child(rivera::EscenaRivera::crear(datos, mundo)));
}

void PruebaDeFinal::update(double) {
    if (_con_kerana) return;
    auto& rivera = static_cast<rivera::Mundo&>(_visita->constructor());
    rivera::Velandro* j = rivera.jugador.get();
    engine::PhysicsWorld* raiz = rivera.raiz.get();
    if (!j || !raiz) return;

    if (!_vencidos) {
        const std::vector<rivera::Jefe*> jefes = todos<rivera::Jefe>(*raiz);
        // The flag is set after this check, so an update that finds no boss leaves the stage to be
        // tried again on the next.
        if (jefes.empty()) return;
        _vencidos = true;
        const glm::vec3 jefe = jefes.front()->position();
        // With the first boss at x = 100 this asks for free ground at 94, passing the arena's
        // start as well.
        const glm::vec3 suelo = rivera.suelo_libre(jefe.x - ANTES_DEL_JEFE, jefes.front()->arena_x0);
        j->set_global_position({suelo.x, suelo.y + 0.1f, 0.0f});
        if (rivera::Camara* camara = rivera.camara()) camara->colocar();
        for (rivera::Jefe* jefe_ : jefes) jefe_->morir();
        return;
    }
    const std::vector<rivera::Final*> finales = todos<rivera::Final>(*raiz);
    // Where no finale appears, this keeps returning here and the player is left where he is.
    if (finales.empty()) return;
    _con_kerana = true;
    const glm::vec3 kerana = finales.front()->global_position();
    j->set_global_position({kerana.x - ANTES_DE_KERANA, kerana.y + 0.1f, 0.0f});
    if (rivera::Camara* camara = rivera.camara()) camara->colocar();
}

} // namespace app
