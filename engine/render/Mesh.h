#pragma once
#include "engine/render/Aabb.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Indexed triangles with normals, immutable once made so that the GPU copy
// never goes stale. Shared between every visual that shows it; visuals that
// share one mesh (and a flat material kind) are drawn together by instancing.
class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangle_count() const { return indices_.size() / 3; }
    const Aabb& bounds() const { return bounds_; }
    // Unique for the run, never reused (backends key their GPU copies by it).
    uint64_t id() const { return id_; }

    // Replaces every normal by the area-weighted mean of the faces that share
    // the vertex (used after merging, where seams should stay sharp because
    // primitives keep their own vertices).
    void compute_normals();

    // The normal every vertex has, when they all have the same one and every
    // triangle is wound to face along it (a flat face, such as a square):
    // null otherwise.
    const glm::vec3* sole_normal() const { return has_sole_normal_ ? &sole_normal_ : nullptr; }

    // Whether each triangle's three corners share one normal (a box, a
    // square, any piece drawn with sharp facets): its light is then the same
    // worked out at the corners as at every point between them.
    bool faceted() const { return faceted_; }

private:
    void find_sole_normal();
    void find_faceted();

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Aabb bounds_;
    uint64_t id_;
    bool has_sole_normal_ = false;
    bool faceted_ = false;
    glm::vec3 sole_normal_{0.0f};
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine
