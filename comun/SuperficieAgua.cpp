#include "comun/SuperficieAgua.h"

#include "engine/render/SurfaceProgram.h"

namespace comun {

const engine::SurfaceProgramPtr& SuperficieAgua::programa() {
    using U = engine::SurfaceProgram::Uniform;
    using T = engine::SurfaceProgram::UniformType;
    static const engine::SurfaceProgramPtr programa = std::make_shared<engine::SurfaceProgram>(
        "agua",
        std::vector<U>{{"color_agua", T::Vec3, {0.2f, 0.45f, 0.55f, 0.0f}}, {"turbidez", T::Float, {0.4f, 0, 0, 0}}},
        // Two crossed waves over the world's x and z, so that neighbouring cells
        // share the height of their common edge. The cells are only moved, never
        // turned or scaled, so a rise in their own frame is the same rise in the world.
        "vec3 mundo = (MODEL * vec4(VERTEX, 1.0)).xyz;\n"
        "VERTEX.y += 0.045 * sin(1.7 * mundo.x + 1.6 * TIME) + 0.030 * sin(0.6 * mundo.z - 0.9 * TIME);\n",
        "vec3 rel = WORLD_POS - CAMERA_POS;\n"
        "float banda = smoothstep(0.55, 1.0, sin(2.1 * rel.x + 0.7 * rel.z + 1.3 * TIME));\n"
        "ALBEDO = mix(color_agua, color_agua + vec3(0.22), 0.55 * banda);\n"
        "ALPHA = 0.62 + (0.97 - 0.62) * turbidez;\n"
        "ROUGHNESS = 0.35;\n"
        "SPECULAR = 0.6;\n");
    return programa;
}

const engine::SurfaceProgramPtr& SuperficieAgua::programa_de_costado() {
    using U = engine::SurfaceProgram::Uniform;
    using T = engine::SurfaceProgram::UniformType;
    static const engine::SurfaceProgramPtr programa = std::make_shared<engine::SurfaceProgram>(
        "agua_de_costado",
        std::vector<U>{{"color_agua", T::Vec3, {0.2f, 0.45f, 0.55f, 0.0f}}, {"turbidez", T::Float, {0.4f, 0, 0, 0}}},
        // Seen from the side only x matters: both waves run along the sheet's
        // own x (from its centre), and the bands drift with the camera's x.
        "VERTEX.y += 0.045 * sin(1.7 * VERTEX.x + 1.6 * TIME) + 0.030 * sin(0.6 * VERTEX.x - 0.9 * TIME);\n",
        "float banda = smoothstep(0.55, 1.0, sin(2.1 * (WORLD_POS.x - CAMERA_POS.x) + 1.3 * TIME));\n"
        "ALBEDO = mix(color_agua, color_agua + vec3(0.22), 0.55 * banda);\n"
        "ALPHA = 0.62 + (0.97 - 0.62) * turbidez;\n"
        "ROUGHNESS = 0.35;\n"
        "SPECULAR = 0.6;\n");
    return programa;
}

engine::MaterialPtr SuperficieAgua::material(const glm::vec3& color, float turbidez) {
    return _con_programa(programa(), color, turbidez);
}

engine::MaterialPtr SuperficieAgua::material_de_costado(const glm::vec3& color, float turbidez) {
    return _con_programa(programa_de_costado(), color, turbidez);
}

engine::MaterialPtr SuperficieAgua::_con_programa(const engine::SurfaceProgramPtr& programa, const glm::vec3& color,
                                                  float turbidez) {
    auto m = std::make_shared<engine::Material>(glm::vec4(color, 1.0f));
    m->set_program(programa);
    m->set_param("color_agua", color);
    m->set_param("turbidez", turbidez);
    m->blend = engine::BlendMode::Alpha;
    m->cull = engine::CullMode::Disabled;
    m->roughness = 0.35f;
    m->casts_shadow = false;
    return m;
}

} // namespace comun
