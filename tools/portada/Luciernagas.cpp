/*
 * Scatters points around a list of places and moves them as a pure function of time. The
 * constructor draws each point's base, phases, pace and size from the seeded generator, and en()
 * turns them into two instance lists, cores and halos, that replace the previous ones. Nothing
 * accumulates between calls, so times may be asked for in any order.
 */
#include "tools/portada/Luciernagas.h"

#include "engine/core/Node.h"
#include "engine/core/Rng.h"
#include "engine/core/Transform3D.h"
#include "engine/render/Material.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/Primitives.h"

#include <cmath>

namespace portada {

namespace {

constexpr int POR_LUGAR = 5;
constexpr glm::vec3 LUZ{1.0f, 0.93f, 0.55f};

// Below full opacity the material blends and leaves depth alone, so a halo does not hide the core
// inside it.
engine::MaterialPtr brillo(float alfa) {
    auto m = engine::Material::flat(glm::vec4(LUZ, alfa));
    m->unshaded = true;
    m->casts_shadow = false;
    if (alfa < 1.0f) {
        m->blend = engine::BlendMode::Alpha;
        m->depth_write = false;
    }
    return m;
}

} // namespace

Luciernagas::Luciernagas(engine::Node& raiz, const std::vector<glm::vec3>& lugares, uint64_t semilla) {
    engine::Rng azar(semilla);
    auto entre = [&azar](float a, float b) { return float(azar.randf_range(a, b)); };
    for (const glm::vec3& lugar : lugares)
        for (int k = 0; k < POR_LUGAR; ++k) {
            Una u;
            // Low over the path, or up among the hedges' trees now and then.
            const bool alta = azar.randf() < 0.3;
            // Drawn into variables one at a time: as arguments of one call their order would be
            // unspecified, and a seed could give other places.
            const float x = entre(-1.5f, 1.5f);
            const float y = alta ? entre(4.5f, 7.5f) : entre(0.5f, 2.8f);
            const float z = entre(-1.5f, 1.5f);
            u.base = lugar + glm::vec3(x, y, z);
            const float a = entre(0.0f, 6.28f), b = entre(0.0f, 6.28f), c = entre(0.0f, 6.28f);
            u.fase = {a, b, c};
            u.ritmo = entre(0.7f, 1.4f);
            u.tamano = entre(0.035f, 0.06f);
            _todas.push_back(u);
        }
    auto esfera = engine::primitives::sphere(0.5f, 1.0f, 10, 6);
    // The nodes hang from raiz and are kept here as plain pointers, so en() needs them still
    // alive.
    _nucleos = raiz.add<engine::MultiMeshInstance3D>("Luciernagas", esfera, brillo(1.0f));
    _halos = raiz.add<engine::MultiMeshInstance3D>("HalosDeLuciernagas", esfera, brillo(0.22f));
    _nucleos->set_casts_shadow(false);
    _halos->set_casts_shadow(false);
    en(0.0);
}

void Luciernagas::en(double segundos) {
    const float t = float(segundos);
    std::vector<engine::Transform3D> nucleos, halos;
    for (const Una& u : _todas) {
        const float w = u.ritmo;
        // The drift stays within 0.45 of the base sideways and 0.3 in height, so the lowest point
        // keeps 0.2 above its place.
        const glm::vec3 p = u.base + glm::vec3(0.45f * std::sin(0.9f * w * t + u.fase.x), 0.3f * std::sin(1.3f * w * t + u.fase.y),
                                               0.45f * std::cos(0.7f * w * t + u.fase.z));
        // Each one glows and dims at its own pace.
        const float pulso = 0.55f + 0.45f * std::sin(2.2f * w * t + u.fase.x * 1.7f);
        // Only size shows the pulse, which runs from 0.1 to 1: a tamano of 0.05 gives a core
        // scaled 0.032 to 0.05 and a halo 0.025 to 0.25.
        nucleos.push_back(engine::Transform3D::rotated_then_scaled(p, glm::vec3(u.tamano * (0.6f + 0.4f * pulso)), glm::vec3(0.0f)));
        halos.push_back(engine::Transform3D::rotated_then_scaled(p, glm::vec3(u.tamano * 5.0f * pulso), glm::vec3(0.0f)));
    }
    _nucleos->set_instances(std::move(nucleos));
    _halos->set_instances(std::move(halos));
}

} // namespace portada
