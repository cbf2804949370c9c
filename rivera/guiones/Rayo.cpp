/*
 * Builds a lightning strike's beam and light, then fades both from one clock until the node frees
 * itself. The beam fades through its material's alpha and the light through its energy, so both
 * parts stay in place meanwhile.
 */
#include "rivera/guiones/Rayo.h"

#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"

#include <algorithm>

namespace rivera {

Rayo::Rayo(int alto, float altura) : engine::Node3D("Rayo") {
    _material = std::make_shared<engine::Material>(glm::vec4(1.0f, 0.98f, 0.86f, 1.0f));
    _material->emission = {1.0f, 0.92f, 0.55f};
    _material->emission_energy = 5.0f;
    _material->blend = engine::BlendMode::Alpha;
    _material->casts_shadow = false;
    // It stands on the strike's column (this node at height 0), from height −1 to alto + 3.
    const float largo = float(alto) + 4.0f;
    auto* haz = add<engine::MeshInstance3D>("Haz", engine::primitives::box({0.9f, 1.0f, 0.9f}), _material);
    haz->set_casts_shadow(false);
    // The box is one unit tall and is stretched about its centre: with alto 10, largo is 14 and
    // the centre 6, so it spans −1 to 13.
    haz->set_transform(engine::Transform3D::scaled_then_rotated({0.0f, largo / 2 - 1.0f, -0.6f},
                                                                {1.0f, largo, 1.0f}, glm::vec3(0.0f)));
    _luz = add<engine::PointLight3D>("Destello");
    _luz->color = {1.0f, 0.95f, 0.72f};
    _luz->energy = ENERGIA_LUZ;
    _luz->range = 22.0f;
    _luz->set_position({0.0f, altura + 1.0f, 1.5f});
}

// Held at 0 because the node outlives the beam by 0.04 s, while the light finishes fading.
float Rayo::opacidad() const { return float(std::max(0.0, 1.0 - _t / DURA_HAZ)); }

void Rayo::update(double dt) {
    _t += dt;
    _material->color.w = opacidad();
    _luz->energy = ENERGIA_LUZ * float(std::max(0.0, 1.0 - _t / DURA_LUZ));
    if (_t >= DURA_LUZ) queue_free();
}

} // namespace rivera
