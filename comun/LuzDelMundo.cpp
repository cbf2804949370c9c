/*
 * Turns a palette and a mode's own numbers into two nodes under the world root, a shadow-casting
 * sun and an environment with sky, ambient light and fog.
 */
#include "comun/LuzDelMundo.h"

#include "comun/Perfil.h"
#include "engine/core/Node.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/WorldEnvironment.h"

namespace comun {

engine::DirectionalLight3D* LuzDelMundo::poner(engine::Node& raiz, const Perfil& perfil) const {
    auto* sol = raiz.add<engine::DirectionalLight3D>("Sol");
    sol->set_rotation(giro_del_sol);
    sol->energy = energia_del_sol;
    sol->shadow_enabled = true;

    engine::Environment& e = raiz.add<engine::WorldEnvironment>("Entorno")->environment;
    e.background = engine::Environment::Background::Sky;
    e.sky_top = perfil.cielo_alto;
    e.sky_horizon = perfil.cielo_bajo;
    e.ground_horizon = perfil.cielo_bajo;
    e.ground_bottom = perfil.pasto;
    e.ambient_color = perfil.luz;
    e.ambient_energy = perfil.ambiente * ambiente;
    e.fog_enabled = niebla > 0.0f;
    e.fog_density = niebla;
    // Fog, sky horizon and ground horizon share one colour, so distant things fade into the
    // horizon without a visible seam.
    e.fog_color = perfil.cielo_bajo;
    return sol;
}

} // namespace comun
