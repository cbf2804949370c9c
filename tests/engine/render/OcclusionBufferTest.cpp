#include "engine/render/OcclusionBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

namespace {

// A camera at the origin looking down -z, and a wall 4 m wide and 2 m tall
// (from 0 to 2 high, -2 to 2 across) standing 10 m ahead, facing the camera.
struct Wall : ::testing::Test {
    OcclusionBuffer buffer;
    void SetUp() override {
        const glm::mat4 view = glm::lookAt(glm::vec3(0, 1, 0), glm::vec3(0, 1, -1), glm::vec3(0, 1, 0));
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 500.0f);
        buffer.begin(view, projection, 16.0f / 9.0f);
        // The unit square of the xz plane turned to face +z, stretched to 4 × 2.
        glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, -10));
        world = glm::rotate(world, glm::radians(90.0f), glm::vec3(1, 0, 0));
        world = glm::scale(world, glm::vec3(4, 1, 2));
        buffer.add_mesh(*primitives::plane({1, 1}), world);
    }
    static Aabb box(glm::vec3 lo, glm::vec3 hi) {
        Aabb b;
        b.add(lo);
        b.add(hi);
        return b;
    }
};

} // namespace

TEST_F(Wall, HidesOnlyWhatStandsWhollyBehindIt) {
    struct Case {
        const char* what;
        Aabb box;
        bool hidden;
    };
    const Case cases[] = {
        {"a small box right behind", box({-0.5f, 0.5f, -14}, {0.5f, 1.5f, -13}), true},
        {"the same box before the wall", box({-0.5f, 0.5f, -8}, {0.5f, 1.5f, -7}), false},
        {"a box behind that rises above the top", box({-0.5f, 0.5f, -14}, {0.5f, 3.5f, -13}), false},
        {"a box behind reaching past the side", box({1.5f, 0.5f, -11}, {3.0f, 1.5f, -10.5f}), false},
        {"a box across the wall's own plane", box({-0.5f, 0.5f, -10.5f}, {0.5f, 1.5f, -9.5f}), false},
        {"a box around the camera", box({-1, 0, -1}, {1, 2, 1}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(buffer.hidden(c.box), c.hidden) << c.what;
}

TEST_F(Wall, WhatPeeksPastTheTopByLessThanACellIsStillKept) {
    // Seen from 1 m up, the wall's top edge 10 m away hides everything 40 m
    // away up to 5 m high. A box there whose top shows a quarter of a cell
    // above the edge must stay: the edge is where the picture is least sure.
    EXPECT_FALSE(buffer.hidden(box({-0.2f, 0.2f, -40}, {0.2f, 5.06f, -39})));
    // Its top a cell and a half below the edge, it is hidden.
    EXPECT_TRUE(buffer.hidden(box({-0.2f, 0.2f, -40}, {0.2f, 4.6f, -39})));
}

TEST(OcclusionBuffer, NothingIsHiddenBeforeAnythingIsDrawn) {
    OcclusionBuffer buffer;
    buffer.begin(glm::mat4(1.0f), glm::perspective(glm::radians(60.0f), 2.0f, 0.1f, 100.0f), 2.0f);
    EXPECT_TRUE(buffer.empty());
    Aabb b;
    b.add({-1, -1, -50});
    b.add({1, 1, -49});
    EXPECT_FALSE(buffer.hidden(b));
    EXPECT_EQ(buffer.height(), OcclusionBuffer::WIDTH / 2);
}

TEST(OcclusionBuffer, AFaceCutByTheNearPlaneStillHidesWhatIsBehindItsRest) {
    // A tall wall piece 4 m long on the left, from 1 m behind the camera to
    // 3 m ahead: its near end lies behind the near plane, yet the rest hides
    // a box beyond it. (Each piece counts at its farthest point, 3 m.)
    OcclusionBuffer buffer;
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 1, 0), glm::vec3(0, 1, -1), glm::vec3(0, 1, 0));
    buffer.begin(view, glm::perspective(glm::radians(100.0f), 1.0f, 0.05f, 500.0f), 1.0f);
    glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(-1, 1, -1));
    world = glm::rotate(world, glm::radians(-90.0f), glm::vec3(0, 0, 1));  // facing +x
    world = glm::scale(world, glm::vec3(20, 1, 4));
    buffer.add_mesh(*primitives::plane({1, 1}), world);
    EXPECT_FALSE(buffer.empty());
    Aabb behind;
    behind.add({-4, 0.5f, -4.4f});
    behind.add({-3.5f, 1.5f, -4});
    EXPECT_TRUE(buffer.hidden(behind));
    // Nearer than the piece's far end it is kept, though it is behind.
    Aabb near;
    near.add({-3, 0.5f, -2.8f});
    near.add({-2.5f, 1.5f, -2.5f});
    EXPECT_FALSE(buffer.hidden(near));
}

TEST(OcclusionBuffer, ATriangleCoversExactlyTheCellsWhoseCentresItHolds) {
    // Random triangles in front of the camera, checked cell by cell in double
    // precision: a cell may differ only where its centre sits on an edge.
    // Those turned away from the camera (clockwise on screen as the camera
    // sees it; y runs down the picture) draw nothing.
    const glm::mat4 view(1.0f);
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 500.0f);
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    int covered = 0, facing = 0;
    for (int t = 0; t < 200; ++t) {
        OcclusionBuffer buffer;
        buffer.begin(view, projection, 16.0f / 9.0f);
        std::vector<Vertex> v(3);
        for (Vertex& x : v) x.position = {next(-6, 6), next(-4, 4), next(-12, -3)};
        buffer.add_mesh(Mesh(v, {0, 1, 2}), glm::mat4(1.0f));
        glm::dvec2 s[3];
        for (int i = 0; i < 3; ++i) {
            const glm::dvec4 c = glm::dmat4(projection) * glm::dvec4(glm::dvec3(v[i].position), 1.0);
            s[i] = {(c.x / c.w * 0.5 + 0.5) * buffer.width(), (0.5 - c.y / c.w * 0.5) * buffer.height()};
        }
        const double area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        facing += area < 0;
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x) {
                const glm::dvec2 c(x + 0.5, y + 0.5);
                double nearest_edge = 1e9;
                bool inside = area < -1e-9;
                for (int i = 0; i < 3; ++i) {
                    const glm::dvec2 p = s[i], q = s[(i + 1) % 3];
                    const double e = ((q.x - p.x) * (c.y - p.y) - (q.y - p.y) * (c.x - p.x)) * (area > 0 ? 1 : -1);
                    nearest_edge = std::min(nearest_edge, std::abs(e) / glm::length(q - p));
                    inside = inside && e >= 0;
                }
                if (nearest_edge < 1e-3) continue;
                const bool drawn = buffer.depth_at(x, y) != std::numeric_limits<float>::infinity();
                ASSERT_EQ(drawn, inside) << "triangle " << t << ", cell " << x << ", " << y;
                covered += inside;
            }
    }
    EXPECT_GT(covered, 50000);  // the triangles are not all slivers off the picture
    EXPECT_GT(facing, 60);      // both ways round are met
    EXPECT_LT(facing, 140);
}

TEST(OcclusionBuffer, AMirroredOccluderHidesAsMuchAsItsTwin) {
    // A box 10 to 14 m ahead, whole and mirrored across x. Its near face is
    // the one drawn either way, so a box just behind that face is hidden
    // either way: were its far face drawn instead, that box would be kept.
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        OcclusionBuffer buffer;
        const glm::mat4 view = glm::lookAt(glm::vec3(0, 1, 0), glm::vec3(0, 1, -1), glm::vec3(0, 1, 0));
        buffer.begin(view, glm::perspective(glm::radians(60.0f), 1.0f, 0.05f, 500.0f), 1.0f);
        glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, -12));
        world = glm::scale(world, glm::vec3(4 * mirror, 2, 4));
        buffer.add_mesh(*primitives::box({1, 1, 1}), world);
        Aabb behind_near_face;
        behind_near_face.add({-0.5f, 0.5f, -13.2f});
        behind_near_face.add({0.5f, 1.5f, -12.8f});
        EXPECT_TRUE(buffer.hidden(behind_near_face));
        Aabb before_it;
        before_it.add({-0.5f, 0.5f, -9.5f});
        before_it.add({0.5f, 1.5f, -9});
        EXPECT_FALSE(buffer.hidden(before_it));
    }
}
