#pragma once
#include "engine/render/Aabb.h"

#include <glm/glm.hpp>

namespace engine {

// The six planes of a view volume, taken from a view-projection matrix; used
// to skip what the camera (or the sun's shadow box) cannot see.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& view_projection);

    // False only when the box lies wholly outside one plane.
    bool intersects(const Aabb& box) const;
    // True only when the whole box lies inside every plane.
    bool contains(const Aabb& box) const;
    bool intersects_sphere(const glm::vec3& center, float radius) const;

private:
    glm::vec4 planes_[6]{};
};

} // namespace engine
