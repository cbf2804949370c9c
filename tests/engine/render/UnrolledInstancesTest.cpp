/*
 * Checks unroll_instances, which writes a mesh out once per instance as world-space vertices and
 * matching indices. Each test builds InstanceData from a Transform3D, unrolls a unit box into
 * buffers sized by the caller, and compares the result with the same transform worked out directly
 * in glm. The first test covers positions, normals, colours, lights and index numbering for
 * several instances at once. The second passes a viewer and checks how many triangles remain and
 * which way they face.
 */
#include "engine/render/UnrolledInstances.h"

#include "engine/core/Transform3D.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/packing.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

// Transform3D keeps its basis as columns, while InstanceData wants rows, so row r gathers
// component r of each axis and then of the origin. A plain move by {3, -1, 7} gives rows[0] = {1,
// 0, 0, 3}.
InstanceData instance(const Transform3D& world, glm::vec4 color, glm::vec4 emission, glm::vec4 lights) {
    InstanceData d{};
    for (int r = 0; r < 3; ++r) d.rows[r] = {world.basis[0][r], world.basis[1][r], world.basis[2][r], world.origin[r]};
    d.color = color;
    d.emission = emission;
    d.lights = lights;
    return d;
}

// The four halves are copied into one 64-bit word because unpackHalf4x16 takes them packed, with x
// in the lowest 16 bits. That makes h[0] the x component on a little-endian machine.
glm::vec4 from_halves(const uint16_t (&h)[4]) {
    glm::uint64 packed;
    std::memcpy(&packed, h, sizeof packed);
    return glm::unpackHalf4x16(packed);
}

} // namespace

TEST(UnrolledInstances, EachInstanceIsWrittenOutInWorldSpaceWithWhatItGivesItsVertices) {
    struct Case {
        const char* what;
        Transform3D world;
    };
    const Case cases[] = {
        {"moved", Transform3D::translation({3, -1, 7})},
        {"turned and stretched unevenly", Transform3D::rotated_then_scaled({-2, 4, 1}, {0.5f, 3, 1.5f}, {0.4f, 1.1f, -0.3f})},
        {"mirrored", Transform3D::rotated_then_scaled({1, 0, -5}, {-1, 2, 1}, {0, 0.7f, 0})},
    };
    const MeshPtr box = primitives::box({1, 1, 1});
    const size_t nv = box->vertices().size(), ni = box->indices().size();
    std::vector<InstanceData> instances;
    // Green and the first light change with i, so data taken from the wrong instance shows up: the
    // lights begin with -1, 0 and 1.
    for (size_t i = 0; i < std::size(cases); ++i)
        instances.push_back(instance(cases[i].world, {0.8f, 0.25f * float(i), 0.1f, 1}, {0, 0.5f, 2.0f, 0.7f},
                                     {float(i) - 1, 3, 15, -1}));
    // A start other than zero shows that the offset is added: instance 2 must begin at 100 + 2 *
    // nv. Corner order stays the mesh's own, even for the mirrored instance.
    const uint32_t first = 100;
    std::vector<UnrolledVertex> vertices(nv * instances.size());
    std::vector<uint32_t> indices(ni * instances.size());
    EXPECT_EQ(unroll_instances(*box, instances.data(), uint32_t(instances.size()), first, vertices.data(), indices.data()),
              uint32_t(ni * instances.size()));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (size_t v = 0; v < nv; ++v) {
            const UnrolledVertex& out = vertices[i * nv + v];
            const Vertex& in = box->vertices()[v];
            EXPECT_LT(glm::distance(out.position, c.world.basis * in.position + c.world.origin), 1e-5f) << c.what;
            // The normal of the placed face, pointing out of the placed box.
            const glm::vec3 want = glm::normalize(glm::transpose(glm::inverse(c.world.basis)) * in.normal);
            EXPECT_LT(glm::distance(glm::normalize(out.normal), want), 1e-5f) << c.what << " vertex " << v;
            // The unit box is centred on its origin, so an outward normal has a positive dot
            // product with the offset from the centre. The inverse transpose keeps that product at
            // 0.5 even when mirrored; a flipped normal would make it negative.
            EXPECT_GT(glm::dot(out.normal, out.position - c.world.origin), 0.0f) << c.what << " vertex " << v;
            const glm::vec4 color = from_halves(out.color), emission = from_halves(out.emission);
            // Halves round: near 0.8 they lie about 0.0005 apart, so exact equality would fail.
            EXPECT_LT(glm::distance(color, instances[i].color), 1e-3f) << c.what;
            EXPECT_LT(glm::distance(emission, instances[i].emission), 1e-3f) << c.what;
            EXPECT_EQ(out.lights[0], int(i) - 1);
            EXPECT_EQ(out.lights[1], 3);
            EXPECT_EQ(out.lights[2], 15);
            EXPECT_EQ(out.lights[3], -1);
        }
        // Its triangles, numbered after the instances before it.
        for (size_t k = 0; k < ni; ++k)
            EXPECT_EQ(indices[i * ni + k], first + uint32_t(i * nv) + box->indices()[k]) << c.what;
    }
}

// Seen from a viewer, an instance keeps only the triangles that face it (by
// the placed face's outward normal, mirrored or not) and those seen edge-on.
TEST(UnrolledInstances, TrianglesSeenFromBehindAreLeftOut) {
    const MeshPtr box = primitives::box({1, 1, 1});
    const size_t nv = box->vertices().size(), ni = box->indices().size();
    struct Case {
        const char* what;
        Transform3D world;
        glm::vec3 viewer;
        // Each face is two triangles, hence six indices: three visible faces give 18.
        uint32_t faces;  // of the six, kept
    };
    const Case cases[] = {
        {"ahead on +z", Transform3D::translation({0, 0, -2}), {0, 0, 10}, 1},
        {"off a corner", Transform3D::translation({1, -1, 2}), {11, 9, 12}, 3},
        {"turned, seen off an edge", Transform3D::rotated_then_scaled({0, 0, 0}, {2, 1, 1}, {0, 0.3f, 0}), {10, 0, 9}, 2},
        {"mirrored across x, seen from +x", Transform3D::rotated_then_scaled({0, 0, 0}, {-1, 1, 1}, {0, 0, 0}), {10, 0.2f, 0.1f}, 1},
        {"mirrored and turned, off a corner", Transform3D::rotated_then_scaled({3, 0, 0}, {-1, 2, 1}, {0, 0.7f, 0}), {-8, 9, 10}, 3},
        {"one face edge-on", Transform3D::translation({0, 0, 0}), {0.5f, 0, 10}, 2},
    };
    for (const Case& c : cases) {
        const InstanceData d = instance(c.world, {1, 1, 1, 1}, {0, 0, 0, 1}, {-1, -1, -1, -1});
        std::vector<UnrolledVertex> vertices(nv);
        std::vector<uint32_t> indices(ni);
        const uint32_t written = unroll_instances(*box, &d, 1, 0, vertices.data(), indices.data(), &c.viewer);
        EXPECT_EQ(written, c.faces * 6u) << c.what;
        // Every one kept faces the viewer or is seen edge-on, as the placed
        // box's outward normals tell (the vertices' own, mirrored or not).
        for (uint32_t k = 0; k < written; ++k) {
            const UnrolledVertex& v = vertices[indices[k]];
            // The count alone would pass with the wrong faces kept. An edge-on face gives a
            // product of zero, so the small negative margin allows for rounding.
            EXPECT_GE(glm::dot(v.normal, c.viewer - v.position), -1e-4f) << c.what;
        }
        // And without a viewer, all of them.
        EXPECT_EQ(unroll_instances(*box, &d, 1, 0, vertices.data(), indices.data()), uint32_t(ni)) << c.what;
    }
}
