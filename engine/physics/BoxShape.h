#pragma once
// Bullet boxes as this engine makes them: sharp to within a thousandth, so
// that floors end where their tiles end and nothing gets into a corner.
// Private to the engine: it includes Bullet, which the game cannot see.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

// Bullet rounds a box's edges by its margin; a small one keeps them nearly
// sharp, and the skin that moves keep (PhysicsWorld::SKIN) keeps its
// distance queries away from touching cores.
inline constexpr float BOX_MARGIN = 0.001f;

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
