/*
 * Builds 3D transforms from angles, scale or a view target, and takes them apart again. Matrices
 * act on column vectors, so the rightmost factor applies first; the Euler functions and both
 * scaled builders depend on that order.
 */
#include "engine/core/Transform3D.h"

#include <cmath>

namespace engine {

static glm::mat3 rot_x(float a) {
    float c = std::cos(a), s = std::sin(a);
    // glm is column-major: columns are the images of the unit axes.
    return glm::mat3(1, 0, 0, 0, c, s, 0, -s, c);
}
static glm::mat3 rot_y(float a) {
    float c = std::cos(a), s = std::sin(a);
    return glm::mat3(c, 0, -s, 0, 1, 0, s, 0, c);
}
static glm::mat3 rot_z(float a) {
    float c = std::cos(a), s = std::sin(a);
    return glm::mat3(c, s, 0, -s, c, 0, 0, 0, 1);
}

glm::mat3 basis_from_euler(const glm::vec3& a) { return rot_y(a.y) * rot_x(a.x) * rot_z(a.z); }

glm::vec3 euler_from_basis(const glm::mat3& m) {
    // M = Ry Rx Rz. Row/column reading in glm: m[col][row].
    // m[2][1] = -sin(x)
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Near x = 90 degrees only y - z can be recovered: y = 50, z = 20 comes back as y = 30, z
        // = 0.
        z = 0.0f;
    }
    return {x, y, z};
}

Transform3D Transform3D::rotated_then_scaled(const glm::vec3& p, const glm::vec3& s, const glm::vec3& a) {
    glm::mat3 scale(s.x, 0, 0, 0, s.y, 0, 0, 0, s.z);
    // With scale (2,1,1) and a quarter turn about z, local y becomes (-2,0,0) while local x keeps
    // length 1.
    return {scale * basis_from_euler(a), p};
}

Transform3D Transform3D::scaled_then_rotated(const glm::vec3& p, const glm::vec3& s, const glm::vec3& a) {
    glm::mat3 scale(s.x, 0, 0, 0, s.y, 0, 0, 0, s.z);
    return {basis_from_euler(a) * scale, p};
}

Transform3D Transform3D::affine_inverse() const {
    // Needs an invertible basis; a zero scale on one axis has no inverse.
    glm::mat3 inv = glm::inverse(basis);
    return {inv, -(inv * origin)};
}

glm::mat4 Transform3D::to_mat4() const {
    glm::mat4 m(basis);
    m[3] = glm::vec4(origin, 1.0f);
    return m;
}

Transform3D Transform3D::from_mat4(const glm::mat4& m) { return {glm::mat3(m), glm::vec3(m[3])}; }

Transform3D Transform3D::looking_at(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 back = eye - target;
    if (glm::dot(back, back) < 1e-12f) return translation(eye);
    back = glm::normalize(back);
    glm::vec3 right = glm::cross(up, back);
    // Looking straight down with the default up, the cross product vanishes; the z axis steps in
    // and gives right = -x.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), back);
    right = glm::normalize(right);
    glm::vec3 true_up = glm::cross(back, right);
    return {glm::mat3(right, true_up, back), eye};
}

glm::mat3 normal_basis(const glm::mat3& basis) {
    // Scale (2,1,1) gives the diagonal (1,2,2), tilting normals away from the stretched axis.
    const glm::mat3 cofactor(glm::cross(basis[1], basis[2]), glm::cross(basis[2], basis[0]), glm::cross(basis[0], basis[1]));
    return glm::determinant(basis) < 0.0f ? -cofactor : cofactor;
}

} // namespace engine
