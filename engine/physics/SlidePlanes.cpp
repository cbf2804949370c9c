/*
 * Trims a motion until it enters none of the collected surfaces, trying in turn the motion
 * unchanged, a slide along one surface, a slide along a crease, and zero.
 */
#include "engine/physics/SlidePlanes.h"

namespace engine {

void SlidePlanes::add(const glm::vec3& n) {
    for (int i = 0; i < count_; ++i)
        if (glm::dot(normals_[i], n) > 0.9999f) return;
    if (count_ == CAPACITY) {
        // Full: the oldest surface matters least now.
        for (int i = 1; i < CAPACITY; ++i) normals_[i - 1] = normals_[i];
        --count_;
    }
    normals_[count_++] = n;
}

bool SlidePlanes::enters_any(const glm::vec3& v, float tolerance) const {
    for (int i = 0; i < count_; ++i)
        if (glm::dot(v, normals_[i]) < -tolerance) return true;
    return false;
}

glm::vec3 SlidePlanes::clip(const glm::vec3& v) const {
    float length = glm::length(v);
    if (length == 0) return v;
    // Scaled to the length of v, so rounding left over from a projection does not count as
    // entering.
    float tolerance = length * 1e-5f;
    if (!enters_any(v, tolerance)) return v;
    // Along one surface.
    for (int i = 0; i < count_; ++i) {
        float into = glm::dot(v, normals_[i]);
        if (into >= 0) continue;
        // For v (1, -1, 0) on a floor with normal (0, 1, 0), into is -1 and (1, 0, 0) remains.
        glm::vec3 along = v - normals_[i] * into;
        if (!enters_any(along, tolerance)) return along;
    }
    // Along the crease of two.
    for (int i = 0; i < count_; ++i)
        for (int j = i + 1; j < count_; ++j) {
            glm::vec3 crease = glm::cross(normals_[i], normals_[j]);
            float l = glm::length(crease);
            // Nearly parallel or opposite normals give no usable crease direction.
            if (l < 1e-4f) continue;
            crease /= l;
            glm::vec3 along = crease * glm::dot(v, crease);
            if (!enters_any(along, tolerance)) return along;
        }
    // A corner: nowhere to go.
    return glm::vec3(0.0f);
}

} // namespace engine
