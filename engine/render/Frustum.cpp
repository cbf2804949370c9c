/*
 * Turns a view-projection matrix into six inward-facing planes and tests boxes and spheres against
 * them one plane at a time.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    for (auto& p : planes_) {
        // Unit normals make the plane equation a distance, which intersects_sphere compares with a
        // radius. A zero plane is left as it is.
        float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::intersects(const Aabb& box) const {
    if (box.empty()) return false;
    glm::vec3 c = box.center(), e = box.extent();
    for (const auto& p : planes_) {
        glm::vec3 n(p);
        // The box's reach along the normal. With a centre 1 outside and a reach of 2, the box
        // still crosses the plane, so intersects() goes on and contains() fails.
        float r = std::abs(n.x) * e.x + std::abs(n.y) * e.y + std::abs(n.z) * e.z;
        if (glm::dot(n, c) + p.w < -r) return false;
    }
    return true;
}

bool Frustum::contains(const Aabb& box) const {
    if (box.empty()) return false;
    glm::vec3 c = box.center(), e = box.extent();
    for (const auto& p : planes_) {
        glm::vec3 n(p);
        float r = std::abs(n.x) * e.x + std::abs(n.y) * e.y + std::abs(n.z) * e.z;
        if (glm::dot(n, c) + p.w < r) return false;
    }
    return true;
}

bool Frustum::intersects_sphere(const glm::vec3& c, float radius) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    return true;
}

} // namespace engine
