#pragma once
#include "engine/core/Transform3D.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <span>

namespace engine {

// Primitive meshes made in code: indexed, with outward normals, counter-
// clockwise front faces, centred on the origin, y up. The same shape asked for
// twice with the same numbers is the same mesh object, so visuals built from
// primitives batch together without the caller sharing anything by hand.
namespace primitives {

MeshPtr box(const glm::vec3& size = glm::vec3(1.0f));
// An ellipsoid `height` tall (along y) and 2 × radius across; `segments`
// around, `rings` bands from pole to pole.
MeshPtr sphere(float radius = 0.5f, float height = 1.0f, int segments = 16, int rings = 8);
// A cylinder or cone frustum along y; `rings` extra cuts along the height. A
// radius of 0 makes a point (cone) and leaves that end's cap out.
MeshPtr cylinder(float top_radius = 0.5f, float bottom_radius = 0.5f, float height = 1.0f, int sides = 16,
                 int rings = 0);
inline MeshPtr cone(float bottom_radius = 0.5f, float height = 1.0f, int sides = 16) {
    return cylinder(0.0f, bottom_radius, height, sides, 0);
}
// `height` is the total height, hemispheres included; `rings` bands per hemisphere.
MeshPtr capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 4);
// A ring about y between the two radii; `rings` steps around y, `ring_segments` around the tube.
MeshPtr torus(float inner_radius = 0.5f, float outer_radius = 1.0f, int rings = 32, int ring_segments = 12);
// A flat square in the xz plane facing +y, cut `subdivide_width` and
// `subdivide_depth` times (so 3 cuts give 4 × 4 cells); uv runs 0..1 over it.
MeshPtr plane(const glm::vec2& size = glm::vec2(1.0f), int subdivide_width = 0, int subdivide_depth = 0);

// One piece of a merged mesh: a mesh and where it sits in the merged one.
struct MeshPart {
    MeshPtr mesh;
    Transform3D transform;
};
// One mesh holding every part, each placed by its transform; normals are
// carried through each part's transform (mirrored parts keep their faces out).
MeshPtr merge(std::span<const MeshPart> parts);

} // namespace primitives
} // namespace engine
