/*
 * Builds three letters out of one shared bar mesh and animates them as a staggered loop. The only
 * running state is the accumulated time: each step adds to it, and _colocar derives every letter's
 * place, size, sway and opacity from it afresh.
 */
#include "rivera/guiones/Zetas.h"

#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/Primitives.h"

#include <cmath>

namespace rivera {

Zetas::Zetas() : engine::Node3D("Zetas") {
    const engine::MeshPtr barra = engine::primitives::box({1.0f, 1.0f, 0.08f});
    for (size_t i = 0; i < _letras.size(); ++i) {
        // One material per letter, because each fades at its own moment; a shared one would give
        // all three the same opacity.
        auto material = std::make_shared<engine::Material>(glm::vec4(COLOR, 1.0f));
        material->emission = EMISION;
        material->emission_energy = 1.6f;
        material->blend = engine::BlendMode::Alpha;
        // A fading letter that wrote depth could hide what is drawn behind it later.
        material->depth_write = false;
        material->casts_shadow = false;
        _materiales[i] = material;
        auto* letra = add<engine::Node3D>("Z");
        // The upper and lower bars, and the diagonal between them.
        const struct {
            glm::vec3 donde;
            glm::vec3 medida;
            float giro;
        } barras[] = {{{0.0f, 0.1f, 0.0f}, {0.2f, 0.045f, 1.0f}, 0.0f},
                      {{0.0f, -0.1f, 0.0f}, {0.2f, 0.045f, 1.0f}, 0.0f},
                      {{0.0f, 0.0f, 0.0f}, {0.26f, 0.045f, 1.0f}, -0.72f}};
        for (const auto& b : barras) {
            auto* pieza = letra->add<engine::MeshInstance3D>("Barra", barra, material);
            pieza->set_casts_shadow(false);
            pieza->set_transform(engine::Transform3D::scaled_then_rotated(b.donde, b.medida, {0.0f, 0.0f, b.giro}));
        }
        _letras[i] = letra;
    }
    // Without this the letters would sit together at the origin until the first step.
    _colocar();
}

void Zetas::avanzar(float dt) {
    _t += dt;
    _colocar();
}

void Zetas::_colocar() {
    for (size_t i = 0; i < _letras.size(); ++i) {
        // A letter's cycle lasts 1 / 0.65, about 1.54 seconds. At time 0 the three stand at 0,
        // 0.333 and 0.666 of it.
        const float t = std::fmod(_t * 0.65f + float(i) * 0.333f, 1.0f);
        _letras[i]->set_transform(engine::Transform3D::scaled_then_rotated(
            {0.3f + 0.34f * t, 1.42f + 0.85f * t, 0.1f}, glm::vec3(0.55f + 0.85f * t),
            {0.0f, std::sin(5.0f * t) * 0.35f, 0.0f}));
        // Fully faded just as the cycle wraps, which hides the jump back to the start.
        _materiales[i]->color.w = 1.0f - t;
    }
}

} // namespace rivera
