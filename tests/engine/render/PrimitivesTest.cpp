#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>

using namespace engine;

namespace {

// Every triangle faces the way its vertices' normals say (outward, counter-
// clockwise seen from outside), every normal is a unit vector.
void expect_outward(const Mesh& m, const std::string& what) {
    ASSERT_FALSE(m.indices().empty()) << what;
    const auto& v = m.vertices();
    int wrong = 0;
    for (size_t t = 0; t < m.indices().size(); t += 3) {
        const Vertex &a = v[m.indices()[t]], &b = v[m.indices()[t + 1]], &c = v[m.indices()[t + 2]];
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue;
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": triangles wound against their normals";
    for (const Vertex& x : v) EXPECT_NEAR(glm::length(x.normal), 1.0f, 1e-4f) << what;
}

} // namespace

TEST(Primitives, EveryShapeFacesOutwardWithItsSize) {
    struct Case {
        std::string name;
        MeshPtr mesh;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {"box", primitives::box({2, 1, 4}), {-1, -0.5f, -2}, {1, 0.5f, 2}},
        {"sphere", primitives::sphere(0.5f, 1.0f, 9, 5), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"ellipsoid", primitives::sphere(0.5f, 2.0f, 14, 7), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder", primitives::cylinder(0.5f, 0.5f, 1.0f, 8, 1), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cone", primitives::cylinder(0.0f, 0.5f, 1.0f, 7, 1), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"frustum", primitives::cylinder(0.2f, 0.6f, 2.0f, 10, 0), {-0.6f, -1, -0.6f}, {0.6f, 1, 0.6f}},
        {"capsule", primitives::capsule(0.3f, 1.3f, 9, 3), {-0.3f, -0.65f, -0.3f}, {0.3f, 0.65f, 0.3f}},
        {"torus", primitives::torus(0.5f, 1.0f, 16, 8), {-1, -0.25f, -1}, {1, 0.25f, 1}},
        {"plane", primitives::plane({3.6f, 3.6f}, 3, 3), {-1.8f, 0, -1.8f}, {1.8f, 0, 1.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_outward(*c.mesh, c.name);
        // Faceted round shapes reach their radius at the vertices on the axes only,
        // so allow the bounds a small shortfall.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(c.mesh->bounds().min[k], c.min[k], 0.06f) << k;
            EXPECT_NEAR(c.mesh->bounds().max[k], c.max[k], 0.06f) << k;
        }
    }
}

TEST(Primitives, PlaneCutsGiveCellsAndSameShapeIsSameMesh) {
    MeshPtr p = primitives::plane({1, 1}, 3, 3);
    EXPECT_EQ(p->vertices().size(), 25u);  // 4 × 4 cells
    EXPECT_EQ(p->triangle_count(), 32u);
    EXPECT_EQ(primitives::plane({1, 1}, 3, 3), p);
    EXPECT_NE(primitives::plane({1, 1}, 2, 3), p);
    EXPECT_EQ(primitives::sphere(0.5f, 1.0f, 11, 6), primitives::sphere(0.5f, 1.0f, 11, 6));
}

TEST(Primitives, BadNumbersStillMakeAUsableMesh) {
    MeshPtr s = primitives::sphere(std::nanf(""), 1.0f, -4, 0);
    EXPECT_GT(s->triangle_count(), 0u);
    for (uint32_t i : s->indices()) EXPECT_LT(i, s->vertices().size());
    Mesh broken({{}, {}}, {0, 1, 7, 2});  // an index past the end, a partial triangle
    EXPECT_EQ(broken.indices().size(), 3u);
    for (uint32_t i : broken.indices()) EXPECT_LT(i, 2u);
}

TEST(Primitives, MergePlacesPartsAndKeepsMirroredFacesOutward) {
    const primitives::MeshPart parts[] = {
        {primitives::box(), Transform3D::translation({2, 0, 0})},
        // Mirrored along x and stretched: winding must flip, normals follow the stretch.
        {primitives::sphere(0.5f, 1.0f, 12, 6), Transform3D(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 3, 0),
                                                                       glm::vec3(0, 0, 1)), {-2, 0, 0})},
    };
    MeshPtr m = primitives::merge(parts);
    EXPECT_EQ(m->vertices().size(), parts[0].mesh->vertices().size() + parts[1].mesh->vertices().size());
    EXPECT_NEAR(m->bounds().max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(m->bounds().min.x, -2.5f, 0.02f);
    EXPECT_NEAR(m->bounds().max.y, 1.5f, 1e-5f);
    expect_outward(*m, "merged");
}

TEST(Primitives, CylinderCapsCoverTheirPolygonWithTwoTrianglesFewerThanSides) {
    // Scenery draws thousands of these: a cap is the flat polygon itself,
    // sides − 2 triangles, no centre point.
    for (int sides : {3, 7, 14}) {
        SCOPED_TRACE(sides);
        MeshPtr m = primitives::cylinder(0.4f, 0.25f, 1.0f, sides, 0);
        EXPECT_EQ(m->triangle_count(), static_cast<size_t>(2 * sides + 2 * (sides - 2)));
        float top = 0.0f, bottom = 0.0f;
        const auto& v = m->vertices();
        for (size_t t = 0; t < m->indices().size(); t += 3) {
            const Vertex &a = v[m->indices()[t]], &b = v[m->indices()[t + 1]], &c = v[m->indices()[t + 2]];
            const float area = 0.5f * glm::length(glm::cross(b.position - a.position, c.position - a.position));
            if (a.normal.y > 0.999f) top += area;
            if (a.normal.y < -0.999f) bottom += area;
        }
        const float polygon = 0.5f * sides * std::sin(glm::two_pi<float>() / sides);
        EXPECT_NEAR(top, polygon * 0.4f * 0.4f, 1e-5f);
        EXPECT_NEAR(bottom, polygon * 0.25f * 0.25f, 1e-5f);
        expect_outward(*m, "cylinder");
    }
}

TEST(Primitives, AFlatFaceHasASoleNormalOnlyWhenEveryTriangleFacesAlongIt) {
    const MeshPtr square = primitives::plane({1.0f, 1.0f});
    ASSERT_NE(square->sole_normal(), nullptr);
    EXPECT_EQ(*square->sole_normal(), glm::vec3(0, 1, 0));
    // The same square with its second triangle wound the other way.
    std::vector<uint32_t> flipped = square->indices();
    std::swap(flipped[4], flipped[5]);
    EXPECT_EQ(Mesh(square->vertices(), flipped).sole_normal(), nullptr);
    // Normals that differ, though every triangle is wound outward.
    EXPECT_EQ(primitives::box({1, 1, 1})->sole_normal(), nullptr);
}

TEST(Primitives, AMeshIsFacetedWhenEachTrianglesCornersShareANormal) {
    EXPECT_TRUE(primitives::box({2, 1, 4})->faceted());
    EXPECT_TRUE(primitives::plane({1.0f, 1.0f})->faceted());
    // Smooth round sides: neighbouring corners lean apart.
    EXPECT_FALSE(primitives::sphere(0.5f, 1.0f, 9, 5)->faceted());
    EXPECT_FALSE(primitives::cylinder(0.5f, 0.5f, 1.0f, 8, 1)->faceted());
    // One corner of the box's last triangle turned: no longer faceted.
    const MeshPtr box = primitives::box({1, 1, 1});
    std::vector<Vertex> bent = box->vertices();
    bent[box->indices().back()].normal = glm::normalize(bent[box->indices().back()].normal + glm::vec3(0.1f, 0, 0));
    EXPECT_FALSE(Mesh(bent, box->indices()).faceted());
    // Two triangles folded along a shared edge, all normals up: faceted until
    // the normals are worked out from the faces, which bends the shared corners.
    Mesh folded({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 0, -1}}, {{-1, 1, 0}}}, {0, 1, 2, 0, 2, 3});
    EXPECT_TRUE(folded.faceted());
    folded.compute_normals();
    EXPECT_FALSE(folded.faceted());
    EXPECT_FALSE(Mesh({}, {}).faceted());
}
