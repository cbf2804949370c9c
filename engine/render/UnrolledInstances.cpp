#include "engine/render/UnrolledInstances.h"

#include "engine/core/Transform3D.h"

#include <glm/gtc/packing.hpp>

#include <cstring>

namespace engine {

uint32_t unroll_instances(const Mesh& mesh, const InstanceData* instances, uint32_t count, uint32_t first_vertex,
                          UnrolledVertex* vertices, uint32_t* indices, const glm::vec3* viewer) {
    const std::vector<Vertex>& mesh_vertices = mesh.vertices();
    const std::vector<uint32_t>& mesh_indices = mesh.indices();
    const uint32_t per_instance = static_cast<uint32_t>(mesh_vertices.size());
    const uint32_t* const indices_from = indices;
    for (uint32_t n = 0; n < count; ++n) {
        const InstanceData& d = instances[n];
        // What every vertex of the instance shares, worked out once.
        const glm::mat3 basis = glm::transpose(glm::mat3(glm::vec3(d.rows[0]), glm::vec3(d.rows[1]), glm::vec3(d.rows[2])));
        const glm::mat3 normals = normal_basis(basis);
        const glm::uint64 color = glm::packHalf4x16(d.color), emission = glm::packHalf4x16(d.emission);
        int8_t lights[4];
        for (int k = 0; k < 4; ++k) lights[k] = static_cast<int8_t>(d.lights[k]);

        // Field by field: copying a whole vertex made up on the stack stalls
        // on every vertex where its parts are read back.
        UnrolledVertex* const placed = vertices;
        for (const Vertex& v : mesh_vertices) {
            const glm::vec4 p(v.position, 1.0f);
            UnrolledVertex& out = *vertices++;
            out.position = {glm::dot(d.rows[0], p), glm::dot(d.rows[1], p), glm::dot(d.rows[2], p)};
            out.normal = normals * v.normal;
            std::memcpy(out.color, &color, sizeof out.color);
            std::memcpy(out.emission, &emission, sizeof out.emission);
            std::memcpy(out.lights, lights, sizeof out.lights);
        }
        const uint32_t base = first_vertex + n * per_instance;
        if (!viewer) {
            for (uint32_t i : mesh_indices) *indices++ = base + i;
            continue;
        }
        const float front = glm::determinant(basis) < 0.0f ? -1.0f : 1.0f;
        for (size_t t = 0; t + 2 < mesh_indices.size(); t += 3) {
            const glm::vec3& a = placed[mesh_indices[t]].position;
            const glm::vec3 turn = glm::cross(placed[mesh_indices[t + 1]].position - a, placed[mesh_indices[t + 2]].position - a);
            const glm::vec3 to_viewer = *viewer - a;
            const float facing = front * glm::dot(turn, to_viewer);
            // Left out only when turned away by more than a hair: a face seen
            // almost edge-on is left to the rasterizer, which decides it on
            // its own snapped corners.
            if (facing < 0.0f && facing * facing > 1e-6f * glm::dot(turn, turn) * glm::dot(to_viewer, to_viewer)) continue;
            *indices++ = base + mesh_indices[t];
            *indices++ = base + mesh_indices[t + 1];
            *indices++ = base + mesh_indices[t + 2];
        }
    }
    return static_cast<uint32_t>(indices - indices_from);
}

} // namespace engine
