#pragma once
#include "engine/render/DrawList.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// A vertex of an instanced draw written out for one of its instances: in
// world space, with what the instance gives every vertex of it. A software
// rasterizer pays a fixed price for each instance it is handed (far more than
// for a vertex), so a call of many small instances is better handed to it as
// one plain draw of these.
struct UnrolledVertex {
    glm::vec3 position;
    // Through the cofactor of the instance's basis and not normalized, as the
    // vertex shader turns normals: right under non-uniform scale and mirroring.
    glm::vec3 normal;
    uint16_t color[4];     // half floats
    uint16_t emission[4];  // half floats: rgb and roughness
    int8_t lights[4];      // indices into the view's point lights, -1 for none
};
static_assert(sizeof(UnrolledVertex) == 44);

// Writes out `count` instances of `mesh`, one after the other: their
// vertices (mesh.vertices().size() each) and their triangles' indices (up to
// mesh.indices().size() each), numbered from `first_vertex`; returns how many
// indices it wrote. Given a `viewer` (for a call whose back faces are
// culled), it leaves out the triangles seen from there from behind, which a
// software rasterizer would take through its vertex and set-up work before
// culling them. A mirrored instance's front winds the other way (its call's
// front face is clockwise), and so is taken.
uint32_t unroll_instances(const Mesh& mesh, const InstanceData* instances, uint32_t count, uint32_t first_vertex,
                          UnrolledVertex* vertices, uint32_t* indices, const glm::vec3* viewer = nullptr);

} // namespace engine
