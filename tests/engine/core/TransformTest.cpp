#include "engine/core/Node3D.h"
#include "engine/core/Transform3D.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace engine;

namespace {
constexpr float HALF_PI = float(std::numbers::pi / 2);

void expect_near(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
} // namespace

TEST(Transform, AnglesTurnAboutZThenXThenY) {
    // x axis, turned a quarter about z, lands on y; then about x, y lands on z;
    // then about y, z lands on x.
    expect_near(basis_from_euler({0, 0, HALF_PI}) * glm::vec3(1, 0, 0), {0, 1, 0});
    expect_near(basis_from_euler({HALF_PI, 0, HALF_PI}) * glm::vec3(1, 0, 0), {0, 0, 1});
    expect_near(basis_from_euler({HALF_PI, HALF_PI, HALF_PI}) * glm::vec3(1, 0, 0), {1, 0, 0});
    // A quarter about y alone takes -z (forward) to -x.
    expect_near(basis_from_euler({0, HALF_PI, 0}) * glm::vec3(0, 0, -1), {-1, 0, 0});
}

TEST(Transform, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0.3f, -1.2f, 0.7f}, {-0.5f, 2.5f, -2.0f}, {0, 0, 0}, {1.0f, 0.1f, -0.1f}};
    for (glm::vec3 a : cases) {
        glm::mat3 m = basis_from_euler(a);
        glm::mat3 back = basis_from_euler(euler_from_basis(m));
        for (int c = 0; c < 3; ++c) expect_near(back[c], m[c]);
    }
}

TEST(Transform, ScaleAlongWorldAxesShearsATurnedPiece) {
    glm::vec3 angles(0, 0, HALF_PI / 2);  // 45 degrees about z
    glm::vec3 s(2, 1, 1);
    auto world = Transform3D::rotated_then_scaled({1, 2, 3}, s, angles);
    auto own = Transform3D::scaled_then_rotated({1, 2, 3}, s, angles);
    // The own-axes scale stretches the piece's x: (1,0,0) -> rotated (2,0,0).
    expect_near(own.xform_vector({1, 0, 0}), glm::vec3(2 * 0.70710678f, 2 * 0.70710678f, 0));
    // The world-axes scale stretches the result's x: rotate first, then double x.
    expect_near(world.xform_vector({1, 0, 0}), glm::vec3(2 * 0.70710678f, 0.70710678f, 0));
    expect_near(world.origin, {1, 2, 3});
    // Sheared: the turned axes are no longer perpendicular.
    EXPECT_GT(std::abs(glm::dot(world.basis[0], world.basis[1])), 0.1f);
    EXPECT_NEAR(glm::dot(own.basis[0], own.basis[1]), 0.0f, 1e-5f);
}

TEST(Transform, GlobalComposesParents) {
    Node3D parent;
    auto* child = parent.add<Node3D>();
    parent.set_position({10, 0, 0});
    parent.set_rotation({0, HALF_PI, 0});
    child->set_position({0, 0, -1});
    expect_near(child->global_position(), {9, 0, 0});
    child->set_global_position({0, 5, 0});
    expect_near(child->global_position(), {0, 5, 0});
    parent.set_scale({2, 2, 2});
    expect_near(parent.scale(), {2, 2, 2});
    expect_near(parent.rotation(), {0, HALF_PI, 0});
}

TEST(Transform, LookAtPointsMinusZAtTarget) {
    Node3D n;
    n.set_position({0, 0, 5});
    n.look_at({10, 0, 5});
    expect_near(n.global_transform().xform_vector({0, 0, -1}), {1, 0, 0});
}
