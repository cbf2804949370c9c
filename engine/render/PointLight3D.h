#pragma once
#include "engine/core/Node3D.h"

#include <glm/glm.hpp>

namespace engine {

// Light from a point, fading smoothly to nothing at `range`. Up to
// MAX_POINT_LIGHTS per view are used (the nearest to the camera among those
// whose reach is in view).
class PointLight3D : public Node3D {
public:
    using Node3D::Node3D;
    static constexpr int MAX_POINT_LIGHTS = 16;

    glm::vec3 color{1.0f};
    float energy = 1.0f;
    float range = 5.0f;
};

} // namespace engine
