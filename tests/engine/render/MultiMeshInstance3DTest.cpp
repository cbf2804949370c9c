#include "engine/core/SceneTree.h"
#include "engine/render/Camera3D.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldEnvironment.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A camera at the origin looking down -z on a 1280 × 720 screen (60° tall),
// under a sun that casts shadows, drawn by the null backend at a detail.
struct Scene {
    SceneTree tree;
    Node3D* world = tree.root()->add<Node3D>("World");
    Camera3D* camera = world->add<Camera3D>("Camera");
    std::unique_ptr<Renderer> renderer;
    explicit Scene(RenderDetail detail = RenderDetail::Fast) {
        renderer = std::make_unique<Renderer>(tree, std::make_unique<NullBackend>(), detail);
        camera->set_fov_degrees(60.0f);
        auto* sun = world->add<DirectionalLight3D>("Sun");
        sun->set_rotation({-1.0f, 0.3f, 0.0f});
        sun->shadow_enabled = true;
        sun->shadow_distance = 400.0f;
    }
    const ViewDrawList& draw() {
        renderer->draw_frame();
        return static_cast<NullBackend&>(renderer->backend()).screen_view();
    }
};

// How many instances of `mesh` the calls draw.
uint32_t drawn(const std::vector<DrawCall>& calls, const MeshPtr& mesh) {
    uint32_t n = 0;
    for (const DrawCall& c : calls)
        if (c.mesh == mesh) n += c.instance_count;
    return n;
}

// A batch of one unit sphere `distance` metres ahead, drawn coarser below 40
// and 14 pixels (levels given in any order) and left out below 1.5.
struct OneSphere {
    const MeshPtr fine = primitives::sphere(0.5f, 1.0f, 12, 6);
    const MeshPtr medium = primitives::sphere(0.5f, 1.0f, 8, 4);
    const MeshPtr coarse = primitives::sphere(0.5f, 1.0f, 5, 3);
    void place(Scene& s, float distance) const {
        s.camera->set_clip_planes(0.05f, 1000.0f);
        auto* batch = s.world->add<MultiMeshInstance3D>("Batch", fine, Material::flat({1, 1, 1, 1}));
        batch->set_detail_levels({{coarse, 14.0f}, {medium, 40.0f}});
        batch->set_min_pixels(1.5f);
        batch->set_instances({Transform3D(glm::mat3(1.0f), {0, 0, -distance})});
    }
};

} // namespace

// A unit sphere spans 623.5 / d pixels at d metres (720 / 2 / tan 30°).
TEST(MultiMeshDetail, LevelsAndTheSmallestSizeGoBySizeOnScreen) {
    const OneSphere sphere;
    const MeshPtr &fine = sphere.fine, &medium = sphere.medium, &coarse = sphere.coarse;
    struct Case {
        float distance;
        MeshPtr expected;  // null: left out
    };
    const Case cases[] = {
        {10.0f, fine},       // 62 px
        {14.0f, fine},       // 44.5 px, just above 40
        {16.5f, medium},     // 37.8 px, just below 40
        {44.0f, medium},     // 14.2 px, just above 14
        {45.0f, coarse},     // 13.9 px, just below 14
        {400.0f, coarse},    // 1.56 px, just above 1.5
        {420.0f, nullptr},   // 1.48 px, just below 1.5
    };
    for (const Case& c : cases) {
        Scene s;
        sphere.place(s, c.distance);
        const ViewDrawList& list = s.draw();
        for (const MeshPtr& m : {fine, medium, coarse})
            EXPECT_EQ(drawn(list.opaque, m), m == c.expected ? 1u : 0u) << "at " << c.distance << " m";
        // The shadow keeps the full mesh, whatever the view draws (the sun's
        // box reaches some 300 m ahead).
        if (c.distance < 100.0f) {
            EXPECT_EQ(drawn(list.shadow, fine) + drawn(list.static_shadow, fine), 1u) << "at " << c.distance << " m";
        }
    }
}

// Under fog of density 0.02 a unit sphere shows 623.5 / d × exp(−0.02 (d − 0.5))
// pixels: 1.5 at 81.8 m. Its level still goes by its size alone.
TEST(MultiMeshDetail, WhatTheFogAlmostHidesIsLeftOutButKeepsItsLevelBySize) {
    const OneSphere sphere;
    const MeshPtr &fine = sphere.fine, &medium = sphere.medium, &coarse = sphere.coarse;
    struct Case {
        bool fog;
        float distance;
        MeshPtr expected;  // null: left out
    };
    const Case cases[] = {
        {true, 30.0f, medium},   // 20.8 px across, 11.5 through the fog
        {true, 80.8f, coarse},   // 1.55 px through the fog
        {true, 82.8f, nullptr},  // 1.45 px through the fog
        {false, 82.8f, coarse},  // the same density, with the fog off
    };
    for (const Case& c : cases) {
        Scene s;
        auto* env = s.world->add<WorldEnvironment>("Environment");
        env->environment.fog_enabled = c.fog;
        env->environment.fog_density = 0.02f;
        sphere.place(s, c.distance);
        const ViewDrawList& list = s.draw();
        for (const MeshPtr& m : {fine, medium, coarse})
            EXPECT_EQ(drawn(list.opaque, m), m == c.expected ? 1u : 0u) << "at " << c.distance << " m, fog " << c.fog;
        // Its shadow stays, faint or not.
        EXPECT_EQ(drawn(list.shadow, fine) + drawn(list.static_shadow, fine), 1u) << "at " << c.distance << " m";
    }
}

TEST(MultiMeshDetail, TheFullDetailDrawsEveryInstanceWithItsOwnMesh) {
    const MeshPtr fine = primitives::sphere(0.5f, 1.0f, 12, 6);
    const MeshPtr coarse = primitives::sphere(0.5f, 1.0f, 5, 3);
    Scene s(RenderDetail::Full);
    s.camera->set_clip_planes(0.05f, 1000.0f);
    auto* batch = s.world->add<MultiMeshInstance3D>("Batch", fine, Material::flat({1, 1, 1, 1}));
    batch->set_detail_levels({{coarse, 14.0f}});
    batch->set_min_pixels(1.5f);
    batch->set_instances({Transform3D(glm::mat3(1.0f), {0, 0, -10}), Transform3D(glm::mat3(1.0f), {0, 0, -100}),
                          Transform3D(glm::mat3(1.0f), {0, 0, -900})});
    const ViewDrawList& list = s.draw();
    EXPECT_EQ(drawn(list.opaque, fine), 3u);
    EXPECT_EQ(drawn(list.opaque, coarse), 0u);
}

TEST(MultiMeshDetail, WhatOccludersHideIsLeftOutOfTheViewButStillCasts) {
    for (RenderDetail detail : {RenderDetail::Fast, RenderDetail::Full}) {
        Scene s(detail);
        // A wall of unit squares 10 m ahead, 8 m wide and 6 m tall, facing the camera.
        std::vector<Transform3D> squares;
        for (int x = -4; x < 4; ++x)
            for (int y = -3; y < 3; ++y)
                squares.push_back(Transform3D::scaled_then_rotated({x + 0.5f, y + 0.5f, -10.0f}, glm::vec3(1.0f),
                                                                   {glm::radians(90.0f), 0, 0}));
        auto* wall = s.world->add<MultiMeshInstance3D>("Wall", primitives::plane({1, 1}), Material::flat({1, 1, 1, 1}));
        wall->set_instances(squares);
        wall->set_occluder(true);
        const MeshPtr ball = primitives::sphere(0.5f, 1.0f, 9, 5);
        auto* balls = s.world->add<MultiMeshInstance3D>("Balls", ball, Material::flat({1, 0, 0, 1}));
        // One behind the wall, one beside it, one before it.
        balls->set_instances({Transform3D(glm::mat3(1.0f), {0, 0, -20}), Transform3D(glm::mat3(1.0f), {12, 0, -20}),
                              Transform3D(glm::mat3(1.0f), {0, 0, -5})});
        balls->set_occludable(true);
        const ViewDrawList& list = s.draw();
        EXPECT_EQ(drawn(list.opaque, ball), detail == RenderDetail::Fast ? 2u : 3u);
        EXPECT_EQ(drawn(list.shadow, ball), 3u);
    }
}
