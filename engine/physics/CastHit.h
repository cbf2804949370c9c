#pragma once
#include <glm/glm.hpp>

namespace engine {

class CollisionBody;

// The first thing a ray or a swept shape meets.
struct CastHit {
    glm::vec3 point{0.0f};   // where it touched, in world space
    glm::vec3 normal{0.0f};  // the surface normal there, pointing back at the caster
    CollisionBody* body = nullptr;
    // Share of the way from start to end. For a ray: where it hit. For a swept
    // shape: the safe fraction, how far the shape can go without touching.
    float fraction = 1.0f;
};

} // namespace engine
