#include "comun/MarcaDeSueno.h"

#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace comun {

MarcaDeSueno::MarcaDeSueno() : engine::Node3D("Zetas") {
    for (auto*& zeta : _zetas) {
        auto material = std::make_shared<engine::Material>(glm::vec4(COLOR, 0.9f));
        material->unshaded = true;
        material->blend = engine::BlendMode::Alpha;
        material->cull = engine::CullMode::Disabled;
        material->depth_write = false;
        material->casts_shadow = false;
        zeta = add<engine::MeshInstance3D>("Zeta", engine::primitives::plane({LADO, LADO}), material);
        zeta->set_casts_shadow(false);
    }
}

void MarcaDeSueno::avanzar(float dt) { _t += dt; }

void MarcaDeSueno::orientar(const glm::mat3& giro_camara) {
    // The squares lie in the xz plane; stood up to face +z and turned as the
    // camera is, they face it from wherever it looks.
    const glm::mat3 giro = giro_camara * engine::basis_from_euler({glm::half_pi<float>(), 0.0f, 0.0f});
    for (size_t i = 0; i < _zetas.size(); ++i) {
        const float t = std::fmod(_t * 0.7f + float(i) / 3.0f, 1.0f);
        const glm::vec3 donde{std::sin(5.0f * t) * 0.22f, 1.45f + 1.1f * t, 0.0f};
        _zetas[i]->set_transform(engine::Transform3D(giro * (0.5f + t), donde));
        _zetas[i]->material()->color.w = (1.0f - t) * 0.9f;
    }
}

} // namespace comun
