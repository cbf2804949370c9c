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
    // The riverbank's one long sheet of water seen from the side: its waves
    // and bands run along x alone, measured from the sheet's centre.
    static engine::MaterialPtr material_de_costado(const glm::vec3& color, float turbidez);
    static const engine::SurfaceProgramPtr& programa_de_costado();

private:
    static engine::MaterialPtr _con_programa(const engine::SurfaceProgramPtr& programa, const glm::vec3& color,
                                             float turbidez);
};

} // namespace comun
