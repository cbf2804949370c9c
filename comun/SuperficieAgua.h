#pragma once
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace comun {

// Water as the worlds draw it: a double-sided surface that ripples with time,
// with bands of light that run with where the camera looks, and that lets
// more or less of the bottom show through depending on the world's murkiness.
// The ripples are worked out from each point's place in the world, so the
// cells of one batch of water meet without a seam.
class SuperficieAgua {
public:
    // A new material with the water program, its colour and its murkiness.
    static engine::MaterialPtr material(const glm::vec3& color, float turbidez);
    static const engine::SurfaceProgramPtr& programa();
};

} // namespace comun
