/*
 * Grows a box from points or other boxes and moves it by a transform. The starting bounds are
 * inverted, so the first point added becomes both min and max.
 */
#pragma once
#include "engine/core/Transform3D.h"

#include <glm/glm.hpp>

#include <limits>

namespace engine {

// An axis-aligned box; empty until something is added to it.
struct Aabb {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    void add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void add(const Aabb& b) {
        // An empty box holds the largest floats as min, and adding those corners would stretch
        // this box over the whole float range.
        if (b.empty()) return;
        add(b.min);
        add(b.max);
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extent() const { return (max - min) * 0.5f; }

    // The box around this box once transformed (exact for the corners).
    Aabb transformed(const Transform3D& t) const {
        if (empty()) return *this;
        glm::vec3 c = t.xform(center());
        glm::vec3 e = extent();
        glm::mat3 a = t.basis;
        // Half extents go through the absolute basis, so rotated or mirrored axes add up instead
        // of cancelling. Extents (1, 2, 3) turned 90 degrees about z become (2, 1, 3).
        glm::vec3 r{std::abs(a[0][0]) * e.x + std::abs(a[1][0]) * e.y + std::abs(a[2][0]) * e.z,
                    std::abs(a[0][1]) * e.x + std::abs(a[1][1]) * e.y + std::abs(a[2][1]) * e.z,
                    std::abs(a[0][2]) * e.x + std::abs(a[1][2]) * e.y + std::abs(a[2][2]) * e.z};
        Aabb out;
        out.min = c - r;
        out.max = c + r;
        return out;
    }
};

} // namespace engine
