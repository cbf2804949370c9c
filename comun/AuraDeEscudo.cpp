/*
 * Dresses a sphere mesh in a see-through, glowing material, all in the constructor.
 */
#include "comun/AuraDeEscudo.h"

#include "comun/CuerpoVelandro.h"

namespace comun {

AuraDeEscudo::AuraDeEscudo() : engine::MeshInstance3D("Aura") {
    auto material = std::make_shared<engine::Material>(glm::vec4(COLOR, ALFA));
    material->emission = COLOR;
    material->emission_energy = 0.9f;
    material->blend = engine::BlendMode::Alpha;
    // Both faces are drawn, so the far side of the shell shows too.
    material->cull = engine::CullMode::Disabled;
    material->depth_write = false;
    material->casts_shadow = false;
    set_mesh(CuerpoVelandro::esfera());
    set_material(material);
    set_casts_shadow(false);
    // Half of 1.7 about a centre at 0.8 reaches from 0.05 below the feet to 1.65 above.
    set_transform(engine::Transform3D::scaled_then_rotated({0.0f, 0.8f, 0.0f}, {1.24f, 1.7f, 1.24f}, glm::vec3(0.0f)));
}

} // namespace comun
