#include "engine/render/UnrolledInstances.h"

#include "engine/core/Transform3D.h"

#include <glm/gtc/packing.hpp>

#include <cstring>

namespace engine {

void unroll_instances(const Mesh& mesh, const InstanceData* instances, uint32_t count, uint32_t first_vertex,
                      UnrolledVertex* vertices, uint32_t* indices) {
    const std::vector<Vertex>& mesh_vertices = mesh.vertices();
    const std::vector<uint32_t>& mesh_indices = mesh.indices();
    const uint32_t per_instance = static_cast<uint32_t>(mesh_vertices.size());
    for (uint32_t n = 0; n < count; ++n) {
        const InstanceData& d = instances[n];
        // What every vertex of the instance shares, worked out once.
        const glm::mat3 normals = normal_basis(glm::transpose(glm::mat3(glm::vec3(d.rows[0]), glm::vec3(d.rows[1]), glm::vec3(d.rows[2]))));
        const glm::uint64 color = glm::packHalf4x16(d.color), emission = glm::packHalf4x16(d.emission);
        int8_t lights[4];
        for (int k = 0; k < 4; ++k) lights[k] = static_cast<int8_t>(d.lights[k]);

        // Field by field: copying a whole vertex made up on the stack stalls
        // on every vertex where its parts are read back.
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
        for (uint32_t i : mesh_indices) *indices++ = base + i;
    }
}

} // namespace engine
