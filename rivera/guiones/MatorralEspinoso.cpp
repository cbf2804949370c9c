/*
 * Builds the two meshes of a thorn bush, the leafy body and the thorns, each by merging scaled
 * copies of one primitive. Each is made at the first call and kept in a local static, so later
 * calls hand out the same mesh.
 */
#include "rivera/guiones/MatorralEspinoso.h"

#include "engine/core/Rng.h"
#include "engine/core/Transform3D.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace rivera {

const engine::MeshPtr& MatorralEspinoso::mata() {
    static const engine::MeshPtr malla = [] {
        const engine::MeshPtr esfera = engine::primitives::sphere(0.5f, 1.0f, 10, 6);
        // About one unit wide and 0.6 high over the tile's foot (the bush
        // stands 0.22 above it): a big middle lump and three smaller ones.
        const struct {
            glm::vec3 centro, medida;
        } bultos[] = {{{0.0f, 0.08f, 0.0f}, {0.66f, 0.52f, 0.62f}},
                      {{-0.28f, 0.0f, 0.1f}, {0.46f, 0.38f, 0.46f}},
                      {{0.27f, 0.02f, -0.06f}, {0.48f, 0.42f, 0.46f}},
                      {{0.04f, -0.01f, 0.24f}, {0.42f, 0.34f, 0.4f}}};
        std::vector<engine::primitives::MeshPart> partes;
        // The sphere is one unit across, so each scale is the lump's size: the middle one reaches
        // from −0.18 to 0.34 in height.
        for (const auto& b : bultos)
            partes.push_back({esfera, engine::Transform3D::scaled_then_rotated(b.centro, b.medida, glm::vec3(0.0f))});
        return engine::primitives::merge(partes);
    }();
    return malla;
}

const engine::MeshPtr& MatorralEspinoso::espinas() {
    static const engine::MeshPtr malla = [] {
        const engine::MeshPtr cono = engine::primitives::cone(0.06f, 1.0f, 5);
        // The fixed seed gives the same bush in every run; changing the order of the draws below
        // would change its shape.
        engine::Rng rng(77);
        std::vector<engine::primitives::MeshPart> partes;
        for (int i = 0; i < ESPINAS; ++i) {
            const float jitter = float(rng.randf_range(-0.15, 0.15));
            const float largo = float(rng.randf_range(0.36, 0.52));
            const float theta = glm::two_pi<float>() * float(i) / float(ESPINAS) + jitter;
            // Three leanings in turn, 0.25, 0.57 and 0.89 radians; the more a thorn leans, the
            // further out it starts, from about 0.1 to 0.3.
            const float tilt = 0.25f + float(i % 3) * 0.32f;
            // Its own +y tipped `tilt` from the vertical toward the angle theta.
            const glm::vec3 dir{std::sin(tilt) * std::cos(theta), std::cos(tilt), std::sin(tilt) * std::sin(theta)};
            const glm::vec3 base{0.39f * std::sin(tilt) * std::cos(theta), 0.1f,
                                 0.39f * std::sin(tilt) * std::sin(theta)};
            // Moved half its length along its direction, so that the foot of the cone, not its
            // middle, sits at base.
            partes.push_back({cono, engine::Transform3D::scaled_then_rotated(base + dir * (largo / 2),
                                                                           {1.0f, largo, 1.0f}, {0.0f, -theta, -tilt})});
        }
        return engine::primitives::merge(partes);
    }();
    return malla;
}

} // namespace rivera
