#pragma once
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace engine {
class MeshInstance3D;
class Node3D;
}

namespace comun {

// What the props of both modes are built of: unit shapes, the same mesh
// objects for every prop, and flat lit materials. Each part is one shape
// scaled along its own axes, then turned (about z, then x, then y), then
// placed.
class Utileria {
public:
    // A sphere 1 across; a cylinder 1 across and 1 tall (along y); a unit cube.
    static engine::MeshPtr esfera();
    static engine::MeshPtr cilindro();
    static engine::MeshPtr caja();
    // A cone frustum 1 tall with radius `arriba` at its top and `abajo` at its
    // bottom (not stretched: radii are in metres before the part's scale).
    static engine::MeshPtr cono(float arriba, float abajo);

    // A lit material of the colour, fully rough (roughness 1), its saturation
    // boosted by `saturacion` (1 leaves the colour as given).
    static engine::MaterialPtr mate(const glm::vec3& color, float saturacion = 1.0f);

    // A part under `padre`.
    static engine::MeshInstance3D* pieza(engine::Node3D& padre, const engine::MeshPtr& forma,
                                         engine::MaterialPtr material, const glm::vec3& lugar,
                                         const glm::vec3& escala, const glm::vec3& giro = glm::vec3(0.0f));
};

} // namespace comun
