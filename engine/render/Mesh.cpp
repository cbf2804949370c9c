/*
 * Turns raw vertices and indices into a mesh whose indices all point at a vertex, then derives its
 * box and two facts about its normals. The constructor repairs the indices first, because the
 * later passes look vertices up by them unchecked. Recomputing the normals runs both normal passes
 * again, as their answers may have changed.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

static std::atomic<uint64_t> next_mesh_id{1};

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(next_mesh_id++) {
    // Drop a trailing partial triangle and any index past the end: bad input
    // must not reach the GPU.
    indices_.resize(indices_.size() / 3 * 3);
    for (uint32_t& i : indices_)
        if (i >= vertices_.size()) i = 0;
    // With no vertices even the replacement index 0 is out of range, so no triangle can stay.
    if (vertices_.empty()) indices_.clear();
    for (const Vertex& v : vertices_) bounds_.add(v.position);
    find_sole_normal();
    find_faceted();
}

void Mesh::find_faceted() {
    faceted_ = !indices_.empty();
    for (size_t t = 0; faceted_ && t + 2 < indices_.size(); t += 3) {
        const glm::vec3& n = vertices_[indices_[t]].normal;
        faceted_ = vertices_[indices_[t + 1]].normal == n && vertices_[indices_[t + 2]].normal == n;
    }
}

void Mesh::find_sole_normal() {
    has_sole_normal_ = !vertices_.empty() && std::all_of(vertices_.begin(), vertices_.end(), [&](const Vertex& v) {
        return v.normal == vertices_[0].normal;
    });
    sole_normal_ = has_sole_normal_ ? vertices_[0].normal : glm::vec3(0.0f);
    // And every triangle wound to face along it, as the rasterizer sees them.
    for (size_t t = 0; has_sole_normal_ && t + 2 < indices_.size(); t += 3) {
        const glm::vec3& a = vertices_[indices_[t]].position;
        const glm::vec3 turn = glm::cross(vertices_[indices_[t + 1]].position - a, vertices_[indices_[t + 2]].position - a);
        // A triangle without area has a zero cross product and passes; one wound against the
        // normal ends the loop.
        has_sole_normal_ = glm::dot(turn, sole_normal_) >= 0.0f;
    }
    if (!has_sole_normal_) sole_normal_ = glm::vec3(0.0f);
}

void Mesh::compute_normals() {
    std::vector<glm::vec3> sum(vertices_.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        glm::vec3 n = glm::cross(vertices_[b].position - vertices_[a].position,
                                 vertices_[c].position - vertices_[a].position);
        // The cross product is twice the triangle's area long, so adding it unnormalized gives
        // larger faces more weight.
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (size_t i = 0; i < vertices_.size(); ++i) {
        float len = glm::length(sum[i]);
        // A vertex in no triangle, or whose faces cancel out, keeps its old normal instead of
        // dividing by zero.
        if (len > 1e-12f) vertices_[i].normal = sum[i] / len;
    }
    find_sole_normal();
    find_faceted();
}

} // namespace engine
