/*
 * Hosts a riverbank visit as its child and polls its world on each update until the player and the
 * physics root both exist. The first update that finds them spreads the critters in an even row
 * and wakes them; later ones just renew the player's invulnerability.
 */
#include "app/PruebaDeBichos.h"

#include "comun/Visita.h"
#include "engine/physics/PhysicsWorld.h"
#include "rivera/escenas/EscenaRivera.h"
#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Mundo.h"
#include "rivera/guiones/Velandro.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace app {

PruebaDeBichos::PruebaDeBichos(const std::filesystem::path& datos, int mundo) : engine::Node("PruebaDeBichos") {
    _visita = static_cast<comun::Visita*>(add_child(rivera::EscenaRivera::crear(datos, mundo)));
}

void PruebaDeBichos::update(double) {
    auto& rivera = static_cast<rivera::Mundo&>(_visita->constructor());
    rivera::Velandro* j = rivera.jugador.get();
    engine::PhysicsWorld* raiz = rivera.raiz.get();
    if (!j || !raiz) return;
    // Set ahead of the _puesto check, so it is renewed on each update and not just the first.
    j->invulnerable = 1.0;
    if (_puesto) return;
    _puesto = true;
    std::vector<rivera::Bicho*> bichos;
    for (const auto& hijo : raiz->children())
        if (auto* b = dynamic_cast<rivera::Bicho*>(hijo.get())) bichos.push_back(b);
    // The middle of what the camera shows at the level's entry.
    const float x = std::max(j->global_position().x, TRECHO + 1.0f);
    for (size_t i = 0; i < bichos.size(); ++i) {
        rivera::Bicho& b = *bichos[i];
        // With x = 8, three critters get k = 0, 0.5 and 1 and stand at 1, 8 and 15; a lone one
        // takes the middle, which also avoids dividing by zero.
        const float k = bichos.size() > 1 ? float(i) / float(bichos.size() - 1) : 0.5f;
        const float donde = x - TRECHO + 2.0f * TRECHO * k;
        b.set_position({donde, b.position().y, b.position().z});
        b.x0 = donde;
        b.despertar();
    }
    _traidos = int(bichos.size());
    std::printf("Prueba: %d bichos despiertos alrededor de x=%.0f\n", _traidos, x);
    std::fflush(stdout);
}

} // namespace app
