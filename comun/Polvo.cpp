/*
 * Copies a dust recipe's numbers onto an existing particle burst and gives it a mesh and a flat
 * opaque material in the recipe's colour.
 */
#include "comun/Polvo.h"

#include "engine/render/BurstParticles3D.h"
#include "engine/render/Primitives.h"

namespace comun {

void Polvo::aplicar(engine::BurstParticles3D& rafaga) const {
    rafaga.amount = cantidad;
    rafaga.lifetime = vida;
    rafaga.explosiveness = explosividad;
    rafaga.direction = direccion;
    rafaga.spread_degrees = abertura;
    rafaga.speed_min = vel_min;
    rafaga.speed_max = vel_max;
    rafaga.gravity = gravedad;
    rafaga.scale_min = escala_min;
    rafaga.scale_max = escala_max;
    // One shared coarse sphere, so every burst of the world batches together.
    static const engine::MeshPtr esfera = engine::primitives::sphere(0.5f, 1.0f, 5, 3);
    // With its radius of 0.5, a particle scale of 0.2 gives a ball 0.2 across.
    rafaga.mesh = esfera;
    rafaga.material = engine::Material::flat(glm::vec4(color, 1.0f));
}

} // namespace comun
