#pragma once
// Bullet boxes as this engine makes them: sharp to within a hundredth, so
// that floors end where their tiles end.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

// Bullet rounds a box's edges by its margin; a small one keeps them nearly
// sharp while its distance queries stay robust.
inline constexpr float BOX_MARGIN = 0.01f;

inline bool valid_box_size(const glm::vec3& size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) && size.x > 0 &&
           size.y > 0 && size.z > 0;
}

inline std::unique_ptr<btBoxShape> make_box_shape(const glm::vec3& half_extents) {
    auto shape = std::make_unique<btBoxShape>(btVector3(half_extents.x, half_extents.y, half_extents.z));
    float smallest = std::min({half_extents.x, half_extents.y, half_extents.z});
    shape->setMargin(std::min(BOX_MARGIN, smallest * 0.5f));
    return shape;
}

} // namespace engine
