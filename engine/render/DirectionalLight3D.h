#pragma once
#include "engine/core/Node3D.h"

#include <glm/glm.hpp>

namespace engine {

// The sun: light travelling along the node's -z axis. One per view counts
// (the first found). Its shadows cover a square of `shadow_distance` around
// the camera's look, so the playable area stays shadowed wherever it goes.
class DirectionalLight3D : public Node3D {
public:
    using Node3D::Node3D;

    glm::vec3 color{1.0f};
    float energy = 1.0f;
    bool shadow_enabled = false;
    float shadow_distance = 60.0f;  // side of the covered square
    float shadow_softness = 1.5f;   // filter radius, in shadow-map texels

    glm::vec3 direction() const;
};

} // namespace engine
