#pragma once
#include <glm/glm.hpp>

namespace engine {

// Orientation from three angles (radians): turns about z first, then about x,
// then about y. The basis maps local vectors to parent space: v' = Ry * Rx * Rz * v.
glm::mat3 basis_from_euler(const glm::vec3& angles);
// The angles that basis_from_euler turns back into the same (unscaled) basis.
glm::vec3 euler_from_basis(const glm::mat3& basis);
// What takes a normal of a surface to the normal of that surface placed by
// `basis`: the basis's cofactor (right under non-uniform scale, with no
// inverse), negated when the basis mirrors. Its results are not of unit length.
glm::mat3 normal_basis(const glm::mat3& basis);

// An affine transform: a 3x3 basis (rotation, scale, shear) and an origin.
struct Transform3D {
    glm::mat3 basis{1.0f};
    glm::vec3 origin{0.0f};

    Transform3D() = default;
    Transform3D(const glm::mat3& b, const glm::vec3& o) : basis(b), origin(o) {}

    // Turned by the angles, then stretched along the world (parent) axes by
    // the scale: a turned piece is sheared, not merely turned.
    static Transform3D rotated_then_scaled(const glm::vec3& position, const glm::vec3& scale,
                                           const glm::vec3& angles);
    // Scaled along the piece's own axes first, then turned.
    static Transform3D scaled_then_rotated(const glm::vec3& position, const glm::vec3& scale,
                                           const glm::vec3& angles);
    static Transform3D translation(const glm::vec3& position) { return {glm::mat3(1.0f), position}; }

    glm::vec3 xform(const glm::vec3& v) const { return basis * v + origin; }
    glm::vec3 xform_vector(const glm::vec3& v) const { return basis * v; }
    Transform3D operator*(const Transform3D& o) const { return {basis * o.basis, basis * o.origin + origin}; }
    Transform3D affine_inverse() const;
    glm::mat4 to_mat4() const;
    static Transform3D from_mat4(const glm::mat4& m);

    // A transform at origin whose -z axis points at target, with up as near to up as possible.
    static Transform3D looking_at(const glm::vec3& eye, const glm::vec3& target,
                                  const glm::vec3& up = glm::vec3(0, 1, 0));
};

} // namespace engine
