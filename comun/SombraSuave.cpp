/*
 * Draws a round shadow with a small surface program whose opacity falls with the distance from the
 * square's centre. The program is shared, while each shadow has a material of its own, because
 * `poner` writes `fuerza` into it.
 */
#include "comun/SombraSuave.h"

#include "engine/render/Primitives.h"
#include "engine/render/SurfaceProgram.h"

#include <algorithm>

namespace comun {

engine::SurfaceProgramPtr SombraSuave::programa() {
    // d is 0 at the centre of the square and 1 at the middle of an edge.
    static const engine::SurfaceProgramPtr programa = std::make_shared<engine::SurfaceProgram>(
        "sombra_velandro",
        std::vector<engine::SurfaceProgram::Uniform>{
            {"fuerza", engine::SurfaceProgram::UniformType::Float, {FUERZA, 0, 0, 0}}},
        "",
        "float d = length(UV - vec2(0.5)) * 2.0;\n"
        "ALBEDO = COLOR.rgb;\n"
        "ALPHA = (1.0 - smoothstep(0.35, 1.0, d)) * fuerza;\n");
    return programa;
}

SombraSuave::SombraSuave() : engine::MeshInstance3D("Sombra") {
    auto material = std::make_shared<engine::Material>(glm::vec4(COLOR, 1.0f));
    material->unshaded = true;
    material->blend = engine::BlendMode::Alpha;
    material->cull = engine::CullMode::Disabled;
    material->depth_write = false;
    material->casts_shadow = false;
    material->set_program(programa());
    set_mesh(engine::primitives::plane({1.0f, 1.0f}));
    set_material(material);
    set_casts_shadow(false);
    poner(0.0f);
}

void SombraSuave::poner(float altura) {
    // Falls evenly from 1 on the ground to 0.35 at height 1.95 and stays there; height 1.5 gives
    // half the size and an opacity of 0.17. Heights below zero count as zero.
    const float k = std::clamp(1.0f - std::max(altura, 0.0f) / 3.0f, 0.35f, 1.0f);
    // Taking `altura` off cancels the body's rise, which keeps the square on the ground.
    set_transform(engine::Transform3D::scaled_then_rotated({0.0f, ALTURA - altura, 0.0f}, {k, 1.0f, k}, glm::vec3(0.0f)));
    material()->set_param("fuerza", FUERZA * k);
}

} // namespace comun
