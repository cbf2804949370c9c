#include "engine/core/SceneTree.h"
#include "engine/render/Camera3D.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// How many instances of `mesh` the calls draw.
uint32_t drawn(const std::vector<DrawCall>& calls, const MeshPtr& mesh) {
    uint32_t n = 0;
    for (const DrawCall& c : calls)
        if (c.mesh == mesh) n += c.instance_count;
    return n;
}

// One unit sphere scaled by `size`, `distance` metres ahead of a camera at the
// origin (1280 x 720, 60 degrees tall: a unit spans 623.5 / d pixels), under a
// sun whose 400 m box (1024 texels of 0.39 m) holds it, with levels below 40
// and 14 cells given coarsest first.
struct OneSphere {
    const MeshPtr fine = primitives::sphere(0.5f, 1.0f, 12, 6);
    const MeshPtr medium = primitives::sphere(0.5f, 1.0f, 8, 4);
    const MeshPtr coarse = primitives::sphere(0.5f, 1.0f, 5, 3);
    SceneTree tree;
    Renderer renderer;
    MeshInstance3D* sphere = nullptr;

    OneSphere(float size, float distance, RenderDetail detail = RenderDetail::Fast)
        : renderer(tree, std::make_unique<NullBackend>(), detail) {
        auto* world = tree.root()->add<Node3D>("World");
        auto* camera = world->add<Camera3D>("Camera");
        camera->set_fov_degrees(60.0f);
        camera->set_clip_planes(0.05f, 1000.0f);
        auto* sun = world->add<DirectionalLight3D>("Sun");
        sun->set_rotation({-1.0f, 0.3f, 0.0f});
        sun->shadow_enabled = true;
        sun->shadow_distance = 400.0f;
        sphere = world->add<MeshInstance3D>("Sphere", fine, Material::flat({1, 1, 1, 1}));
        sphere->set_transform(Transform3D::scaled_then_rotated({0, 0, -distance}, glm::vec3(size), glm::vec3(0.0f)));
        sphere->set_detail_levels(std::make_shared<const DetailLevels>(
            std::vector<DetailLevels::Level>{{coarse, 14.0f}, {medium, 40.0f}}));
    }
    const ViewDrawList& draw() {
        renderer.draw_frame();
        return static_cast<NullBackend&>(renderer.backend()).screen_view();
    }
    // The one mesh `calls` draw the sphere with (null when none or several).
    MeshPtr only(const std::vector<DrawCall>& calls) const {
        MeshPtr found;
        int kinds = 0;
        for (const MeshPtr& m : {fine, medium, coarse})
            if (drawn(calls, m) > 0) {
                found = m;
                ++kinds;
            }
        return kinds == 1 && drawn(calls, found) == 1 ? found : nullptr;
    }
};

} // namespace

TEST(DetailLevels, TheCoarsestLevelBelowItsThresholdWins) {
    const MeshPtr full = primitives::box(), medium = primitives::sphere(0.5f, 1.0f, 8, 4),
                  coarse = primitives::sphere(0.5f, 1.0f, 5, 3);
    const MeshPtr empty = std::make_shared<const Mesh>(std::vector<Vertex>{}, std::vector<uint32_t>{});
    const DetailLevels levels({{coarse, 14.0f}, {empty, 100.0f}, {nullptr, 90.0f}, {medium, 40.0f}});
    ASSERT_EQ(levels.levels().size(), 2u);  // the empty and the missing mesh are dropped
    EXPECT_EQ(levels.mesh_for(full, 40.0f), full);
    EXPECT_EQ(levels.mesh_for(full, 39.9f), medium);
    EXPECT_EQ(levels.mesh_for(full, 14.0f), medium);
    EXPECT_EQ(levels.mesh_for(full, 13.9f), coarse);
    EXPECT_EQ(levels.mesh_for(full, 0.0f), coarse);
    EXPECT_EQ(levels.mesh_for(full, std::numeric_limits<float>::quiet_NaN()), full);
}

// The view picks its level by pixels on screen, the shadow by texels of the
// sun's map, each on its own; the piece is never left out, however small.
TEST(MeshInstanceDetail, TheViewGoesByPixelsAndTheShadowByTexels) {
    struct Case {
        float size, distance;
        const char* view;    // "fine", "medium", "coarse"
        const char* shadow;
    };
    const Case cases[] = {
        {1.0f, 15.5f, "fine", "coarse"},       // 40.2 px; 2.6 texels
        {1.0f, 15.7f, "medium", "coarse"},     // 39.7 px
        {1.0f, 44.0f, "medium", "coarse"},     // 14.2 px
        {1.0f, 45.0f, "coarse", "coarse"},     // 13.9 px
        {0.01f, 900.0f, "coarse", ""},         // 0.007 px: still drawn (beyond the sun's box)
        {5.5f, 60.0f, "fine", "medium"},       // 57 px; 14.1 texels
        {5.4f, 60.0f, "fine", "coarse"},       // 13.8 texels
        {15.5f, 100.0f, "fine", "medium"},     // 39.7 texels
        {16.0f, 100.0f, "fine", "fine"},       // 41 texels
    };
    for (const Case& c : cases) {
        OneSphere s(c.size, c.distance);
        const ViewDrawList& list = s.draw();
        auto name = [&](const MeshPtr& m) -> std::string {
            return m == s.fine ? "fine" : m == s.medium ? "medium" : m == s.coarse ? "coarse" : "";
        };
        const std::string where = "size " + std::to_string(c.size) + " at " + std::to_string(c.distance) + " m";
        EXPECT_EQ(name(s.only(list.opaque)), c.view) << where;
        EXPECT_EQ(name(s.only(list.shadow)), c.shadow) << where;
    }
}

TEST(MeshInstanceDetail, TheFullDetailAndAPieceWithoutLevelsKeepTheirMesh) {
    {
        OneSphere s(1.0f, 100.0f, RenderDetail::Full);  // 6 px, 2.6 texels
        const ViewDrawList& list = s.draw();
        EXPECT_EQ(s.only(list.opaque), s.fine);
        EXPECT_EQ(s.only(list.shadow), s.fine);
    }
    OneSphere s(1.0f, 100.0f);
    s.sphere->set_detail_levels(nullptr);
    const ViewDrawList& list = s.draw();
    EXPECT_EQ(s.only(list.opaque), s.fine);
    EXPECT_EQ(s.only(list.shadow), s.fine);
}

// Many small pieces far off: their coarser mesh shares one call, as the
// full one did, and a piece that casts no shadow casts none at any level.
TEST(MeshInstanceDetail, PiecesAtOneLevelShareOneCall) {
    OneSphere s(1.0f, 100.0f);
    s.sphere->set_casts_shadow(false);
    auto* world = s.sphere->parent();
    for (int i = 0; i < 20; ++i) {
        auto* p = world->add<MeshInstance3D>("More", s.fine, Material::flat({1, 1, 1, 1}));
        p->set_transform(Transform3D(glm::mat3(1.0f), {float(i % 5) - 2.0f, float(i / 5), -100.0f - float(i)}));
        p->set_detail_levels(s.sphere->detail_levels());
    }
    const ViewDrawList& list = s.draw();
    EXPECT_EQ(drawn(list.opaque, s.coarse), 21u);
    EXPECT_EQ(drawn(list.shadow, s.coarse), 20u);
    int calls = 0;
    for (const DrawCall& c : list.opaque) calls += c.mesh == s.coarse ? 1 : 0;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drawn(list.opaque, s.fine) + drawn(list.shadow, s.fine), 0u);
}
