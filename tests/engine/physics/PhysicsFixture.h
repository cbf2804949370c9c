#pragma once
// A small physics scene for tests: a tree with one PhysicsWorld, helpers to
// stand boxes in it and to step a character the way the game does.
#include "engine/core/SceneTree.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace physics_test {

using namespace engine;

inline constexpr float DT = 1.0f / 60.0f;
inline constexpr float GRAVITY = 100.0f;
inline constexpr float TERMINAL = 28.0f;

class PhysicsFixture : public ::testing::Test {
protected:
    SceneTree tree;
    PhysicsWorld* world = tree.root()->add<PhysicsWorld>();

    // A static body with one box given by its corners.
    StaticBody* box(const glm::vec3& lo, const glm::vec3& hi) {
        auto* b = world->add<StaticBody>();
        b->add_box(hi - lo, (lo + hi) * 0.5f);
        return b;
    }
    // The floor: top at height `top` over a wide square.
    StaticBody* floor(float top = 0.0f) { return box({-50, top - 1, -50}, {50, top, 50}); }

    // The trail player's capsule (radius 0.34, 1.3 tall, origin at the feet).
    CharacterBody* capsule(const glm::vec3& at) {
        auto* c = world->add<CharacterBody>();
        c->set_capsule(0.34f, 1.3f);
        c->set_position(at);
        return c;
    }
    // The riverbank player's box (0.72 x 1.0 x 0.6), held to its plane.
    CharacterBody* box_character(const glm::vec3& at) {
        auto* c = world->add<CharacterBody>();
        c->set_box({0.72f, 1.0f, 0.6f});
        c->set_axis_locked(2, true);
        c->set_position(at);
        return c;
    }

    // One game step: gravity (down to the terminal speed), then the move.
    static void fall_step(CharacterBody* c, float gravity = GRAVITY) {
        glm::vec3 v = c->velocity();
        v.y = std::max(v.y - gravity * DT, -TERMINAL);
        c->set_velocity(v);
        c->move_and_slide(DT);
    }
    // Steps with a constant horizontal velocity (re-applied each step, as the
    // game's controller does) under gravity.
    static void run_step(CharacterBody* c, float vx, float vz) {
        glm::vec3 v = c->velocity();
        c->set_velocity({vx, v.y, vz});
        fall_step(c);
    }
    // Lets a character settle on whatever is below it.
    static void settle(CharacterBody* c, int steps = 30) {
        for (int i = 0; i < steps; ++i) fall_step(c);
    }
};

// How far an upright capsule (origin at its feet) reaches into an axis-aligned
// box: positive when it overlaps. Exact, independent of Bullet.
inline float capsule_depth_in_box(const glm::vec3& feet, float radius, float height, const glm::vec3& lo,
                                  const glm::vec3& hi) {
    float y0 = feet.y + radius, y1 = feet.y + height - radius;
    float dx = std::max({lo.x - feet.x, 0.0f, feet.x - hi.x});
    float dz = std::max({lo.z - feet.z, 0.0f, feet.z - hi.z});
    float dy = std::max({lo.y - y1, 0.0f, y0 - hi.y});
    float outside = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (outside > 0) return radius - outside;
    // The segment's centre line is inside the box: deeper than the radius.
    float in = std::min({feet.x - lo.x, hi.x - feet.x, feet.z - lo.z, hi.z - feet.z,
                         std::max(y1 - lo.y, hi.y - y0)});
    return radius + in;
}

// How far two axis-aligned boxes overlap (the smallest overlap over the axes), or below 0 when apart.
inline float box_depth_in_box(const glm::vec3& alo, const glm::vec3& ahi, const glm::vec3& blo, const glm::vec3& bhi) {
    float d = INFINITY;
    for (int a = 0; a < 3; ++a) d = std::min(d, std::min(ahi[a] - blo[a], bhi[a] - alo[a]));
    return d;
}

} // namespace physics_test
