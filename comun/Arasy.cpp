#include "comun/Arasy.h"

#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"

namespace comun {

namespace {

constexpr float RUGOSIDAD = 0.95f;

engine::MaterialPtr del_disco() {
    auto m = engine::Material::flat(glm::vec4(Arasy::COLOR, 1.0f), RUGOSIDAD);
    m->emission = Arasy::COLOR;
    m->emission_energy = 1.0f;
    return m;
}

engine::MaterialPtr del_halo(const Arasy::Forma& forma) {
    auto m = engine::Material::flat(glm::vec4(Arasy::COLOR_HALO, 1.0f), RUGOSIDAD);
    m->emission = Arasy::COLOR_HALO;
    m->emission_energy = 1.0f;
    // A glow seen through, not a surface: no light or shadow of its own.
    m->unshaded = true;
    m->blend = engine::BlendMode::Alpha;
    m->depth_write = false;
    m->casts_shadow = false;
    m->set_program(Arasy::programa_del_halo());
    // The glow starts a little inside the disc's rim, so that no sky shows
    // between the rim's facets and the glow.
    m->set_param("radio_disco", Arasy::DENTRO_DEL_DISCO * forma.disco.x / 2.0f);
    m->set_param("radio_halo", forma.halo.x / 2.0f);
    return m;
}

} // namespace

engine::SurfaceProgramPtr Arasy::programa_del_halo() {
    // b: how far the line of sight through this fragment passes from her
    // centre. The glow is its own colour (its emission), fading from the
    // disc's rim to nothing at the halo's rim, softly at the end; over the disc
    // itself (where the halo's near side would lie in front of it) it shows
    // nothing.
    using U = engine::SurfaceProgram::Uniform;
    using T = engine::SurfaceProgram::UniformType;
    static const engine::SurfaceProgramPtr programa = std::make_shared<engine::SurfaceProgram>(
        "halo_de_arasy",
        std::vector<U>{{"centro", T::Vec3, glm::vec4(0.0f)},
                       {"radio_disco", T::Float, {1.0f, 0, 0, 0}},
                       {"radio_halo", T::Float, {2.0f, 0, 0, 0}},
                       {"fuerza", T::Float, {FUERZA_HALO, 0, 0, 0}}},
        "",
        "vec3 mira = normalize(WORLD_POS - CAMERA_POS);\n"
        "vec3 hacia = centro - CAMERA_POS;\n"
        "float b = length(hacia - mira * dot(hacia, mira));\n"
        "float t = clamp((b - radio_disco) / max(radio_halo - radio_disco, 1e-3), 0.0, 1.0);\n"
        "ALBEDO = vec3(0.0);\n"
        "ALPHA = fuerza * pow(1.0 - t, 1.5) * step(radio_disco, b);\n");
    return programa;
}

Arasy::Arasy(const Forma& forma) : engine::Node3D("Arasy") {
    static const engine::MeshPtr disco = engine::primitives::sphere(0.5f, 1.0f, LADOS, LADOS / 2);
    static const engine::MeshPtr halo = engine::primitives::sphere(0.5f, 1.0f, 32, 16);
    _disco = add<engine::MeshInstance3D>("Disco", disco, del_disco());
    _disco->set_scale(forma.disco);
    _disco->set_casts_shadow(false);  // she is a light in the sky, not a body in the sun's way
    _halo = add<engine::MeshInstance3D>("Halo", halo, del_halo(forma));
    _halo->set_position({0.0f, 0.0f, -forma.halo_detras});
    _halo->set_scale(forma.halo);
    _halo->set_casts_shadow(false);
    _luz = add<engine::PointLight3D>("Luz");
    _luz->color = COLOR_LUZ;
    _luz->energy = 0.0f;
    _luz->range = forma.alcance_luz;
}

void Arasy::enter_tree() { _centrar_halo(); }

void Arasy::update(double) { _centrar_halo(); }

void Arasy::_centrar_halo() { _halo->material()->set_param("centro", global_position()); }

} // namespace comun
