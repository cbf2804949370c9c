/*
 * Stores only a local transform and derives everything else from it: rotation and scale are read
 * back out of the basis, and global values come from multiplying up through the Node3D ancestors.
 * The global setters go the other way, through the inverse of the parent's transform. Nothing is
 * cached, so moving a parent needs no update below it.
 */
#include "engine/core/Node3D.h"

namespace engine {

// Lengths carry no sign: a column scaled by -2 reads as 2.
static glm::vec3 column_lengths(const glm::mat3& m) {
    return {glm::length(m[0]), glm::length(m[1]), glm::length(m[2])};
}

void Node3D::set_rotation(const glm::vec3& angles) { set_rotation_and_scale(angles, scale()); }

glm::vec3 Node3D::rotation() const {
    glm::vec3 s = column_lengths(local_.basis);
    glm::mat3 r = local_.basis;
    // A column of zero scale stays as it is, to avoid dividing by zero.
    for (int i = 0; i < 3; ++i)
        if (s[i] > 1e-12f) r[i] /= s[i];
    return euler_from_basis(r);
}

void Node3D::set_scale(const glm::vec3& s) { set_rotation_and_scale(rotation(), s); }

glm::vec3 Node3D::scale() const { return column_lengths(local_.basis); }

void Node3D::set_rotation_and_scale(const glm::vec3& angles, const glm::vec3& s) {
    local_ = Transform3D::scaled_then_rotated(local_.origin, s, angles);
}

// Plain nodes in between are skipped and add no transform.
Node3D* Node3D::parent_3d() const {
    for (Node* p = parent(); p; p = p->parent())
        if (auto* n3 = dynamic_cast<Node3D*>(p)) return n3;
    return nullptr;
}

Transform3D Node3D::global_transform() const {
    Transform3D t = local_;
    for (const Node3D* p = parent_3d(); p; p = p->parent_3d()) t = p->local_ * t;
    return t;
}

void Node3D::set_global_transform(const Transform3D& t) {
    // Needs a parent that can be inverted, with no axis scaled to zero. Under an unturned,
    // unscaled parent at x = 10, a global x of 11 is stored as 1.
    if (Node3D* p = parent_3d()) local_ = p->global_transform().affine_inverse() * t;
    else local_ = t;
}

void Node3D::set_global_position(const glm::vec3& pos) {
    Transform3D g = global_transform();
    g.origin = pos;
    set_global_transform(g);
}

void Node3D::look_at(const glm::vec3& target, const glm::vec3& up) {
    Transform3D g = global_transform();
    glm::vec3 s = column_lengths(g.basis);
    Transform3D l = Transform3D::looking_at(g.origin, target, up);
    l.basis[0] *= s.x;
    l.basis[1] *= s.y;
    l.basis[2] *= s.z;
    set_global_transform(l);
}

} // namespace engine
