#pragma once
// Conversions between the engine's glm types and Bullet's. Only the physics
// sources include this; no Bullet type leaks into the game (the game has no
// path to Bullet's headers).
#include "engine/core/Transform3D.h"

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>

#include <cmath>

namespace engine {

inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The rigid part of a transform: scale and shear are dropped (Bullet shapes
// take their sizes from the body, not from the node's scale).
inline glm::mat3 rotation_of(const glm::mat3& basis) {
    glm::vec3 x = basis[0], y = basis[1];
    float lx = glm::length(x);
    if (!(lx > 1e-12f)) return glm::mat3(1.0f);
    x /= lx;
    y -= x * glm::dot(x, y);
    float ly = glm::length(y);
    if (!(ly > 1e-12f)) return glm::mat3(1.0f);
    y /= ly;
    // Always right-handed: a mirrored node still gets a proper rotation.
    return glm::mat3(x, y, glm::cross(x, y));
}

inline btTransform to_bt_rigid(const Transform3D& t) {
    glm::mat3 r = rotation_of(t.basis);
    // btMatrix3x3 takes rows; glm stores columns.
    btMatrix3x3 b(r[0][0], r[1][0], r[2][0], r[0][1], r[1][1], r[2][1], r[0][2], r[1][2], r[2][2]);
    return btTransform(b, to_bt(t.origin));
}

inline btTransform bt_translation(const glm::vec3& p) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(to_bt(p));
    return t;
}

inline bool is_finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace engine
