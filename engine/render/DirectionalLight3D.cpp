/*
 * Takes the light's unit direction from the node's global basis, whatever its scale.
 */
#include "engine/render/DirectionalLight3D.h"

namespace engine {

glm::vec3 DirectionalLight3D::direction() const {
    glm::vec3 d = global_transform().basis * glm::vec3(0, 0, -1);
    float len = glm::length(d);
    // A basis collapsed to zero gives straight down, not a division by zero.
    return len > 1e-9f ? d / len : glm::vec3(0, -1, 0);
}

} // namespace engine
