/*
 * Builds small scenes, draws them through a Renderer with a NullBackend and reads back the
 * ViewDrawList made for the screen or for an offscreen view. A DrawCall names a run in an instance
 * array by first_instance and instance_count, so the tests check both how visuals are grouped into
 * calls and what each instance carries. The w components of an instance's rows hold its world
 * position, which is how many tests recognise a piece. A change to the scene shows in the list
 * only after another draw.
 */
#include "engine/core/SceneTree.h"
#include "engine/render/BurstParticles3D.h"
#include "engine/render/Camera3D.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OffscreenView.h"
#include "engine/render/PointLight3D.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

using namespace engine;

namespace {

// A tree with a camera at (0, 2, 10) looking at the origin, drawn by the null backend.
struct Scene {
    // The order of the members matters: the tree must exist before the nodes added to it and
    // before the renderer that is built on it, and being first it is destroyed last.
    SceneTree tree;
    Node* world = tree.root()->add<Node3D>("World");
    Camera3D* camera = world->add<Camera3D>("Camera");
    Renderer renderer;
    explicit Scene(RenderDetail detail = RenderDetail::Fast) : renderer(tree, std::make_unique<NullBackend>(), detail) {
        camera->set_position({0, 2, 10});
        camera->look_at({0, 0, 0});
    }
    // Draws one frame and returns a reference to what the backend holds, not a copy. A later draw
    // may change what it shows, so a value to be compared across frames has to be copied out
    // first. The cast is valid because the constructor above always installs a NullBackend.
    const ViewDrawList& draw() {
        renderer.draw_frame();
        return static_cast<NullBackend&>(renderer.backend()).screen_view();
    }
    // Gives each part a flat material of its own, so a test can change one part through material()
    // without touching the others.
    MeshInstance3D* part(Node* parent, const MeshPtr& mesh, glm::vec4 color, glm::vec3 at) {
        auto* m = parent->add<MeshInstance3D>("Part", mesh, Material::flat(color));
        m->set_position(at);
        return m;
    }
};

size_t total_instances(const std::vector<DrawCall>& calls) {
    size_t n = 0;
    for (const auto& c : calls) n += c.instance_count;
    return n;
}

} // namespace

// Forty creatures of 30 parts make 1,200 instances over three shapes, so each shape's call holds
// 400. Colour travels with the instance and must not split a call, although each part has its own
// material.
TEST(DrawList, CreaturePartsOfOneShapeAreOneCallWhateverTheirColour) {
    Scene s;
    MeshPtr shapes[3] = {primitives::sphere(0.5f, 1, 11, 6), primitives::cylinder(0.5f, 0.5f, 1, 8, 1),
                         primitives::cylinder(0, 0.5f, 1, 7, 1)};
    for (int c = 0; c < 40; ++c) {
        auto* body = s.world->add<Node3D>("Creature");
        body->set_position({(c % 8) - 4.0f, 0, (c / 8) - 2.0f});
        for (int p = 0; p < 30; ++p) s.part(body, shapes[p % 3], {p / 30.0f, c / 40.0f, 0.5f, 1}, {0, p * 0.02f, 0});
    }
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.opaque.size(), 3u);
    for (const DrawCall& c : list.opaque) EXPECT_EQ(c.instance_count, 400u);
    // Each instance keeps its own material's colour: part 9 of creature 0 is a sphere.
    const DrawCall& spheres = list.opaque[0];
    int found = 0;
    // Looks for the exact colour given to part 9 of creature 0, which is {9 / 30, 0, 0.5, 1};
    // finding it once shows that instances were neither mixed up nor repeated.
    for (uint32_t i = spheres.first_instance; i < spheres.first_instance + spheres.instance_count; ++i)
        if (list.instances[i].color == glm::vec4(9 / 30.0f, 0, 0.5f, 1)) ++found;
    EXPECT_EQ(found, 1);
    // Nearest first within each call (the camera looks along -z from z = 10).
    for (const DrawCall& c : list.opaque)
        for (uint32_t i = c.first_instance + 1; i < c.first_instance + c.instance_count; ++i)
            EXPECT_GE(list.instances[i - 1].rows[2].w, list.instances[i].rows[2].w - 1e-4f);
}

TEST(DrawList, MirroredCreaturesTakeOneMoreCallPerShapeWhateverTheirNumber) {
    // Creatures facing left are mirrored across x; their parts are drawn with
    // the winding turned back, in calls of their own, for the view, the
    // shadow and the transparent pass alike.
    auto draw = [](int creatures) {
        Scene s;
        auto* sun = s.world->add<DirectionalLight3D>("Sun");
        sun->shadow_enabled = true;
        sun->set_rotation({-1.0f, 0.5f, 0});
        const MeshPtr ball = primitives::sphere(0.2f, 0.4f, 8, 4), box = primitives::box({0.2f, 0.2f, 0.2f});
        for (int c = 0; c < creatures; ++c) {
            auto* body = s.world->add<Node3D>("Creature");
            body->set_position({(c % 8) - 4.0f, 0, (c / 8) - 2.0f});
            // Every second creature gets a negative scale on one axis, which turns the winding of
            // its triangles around.
            if (c % 2 == 1) body->set_scale({-1, 1, 1});
            s.part(body, ball, {1, 0, 0, 1}, {0.1f, 0, 0});
            s.part(body, box, {0, 1, 0, 1}, {0, 0.3f, 0});
            auto* glint = s.part(body, ball, {1, 1, 1, 0.5f}, {0.1f, 0.3f, 0});
            glint->material()->blend = BlendMode::Alpha;
        }
        const ViewDrawList& list = s.draw();
        struct Counts {
            size_t calls = 0, mirrored_instances = 0, instances = 0;
        };
        auto count = [](const std::vector<DrawCall>& calls) {
            Counts n;
            for (const DrawCall& c : calls) {
                ++n.calls;
                n.instances += c.instance_count;
                if (c.mirrored) n.mirrored_instances += c.instance_count;
            }
            return n;
        };
        // Only the counts leave the lambda, because the list refers to data that goes away with
        // the local Scene.
        return std::array<Counts, 3>{count(list.opaque), count(list.shadow), count(list.transparent)};
    };
    // With 40 creatures, 20 are mirrored. Their two opaque parts give 40 mirrored instances out of
    // 80, and their one transparent part gives 20.
    const auto few = draw(4), many = draw(40);
    EXPECT_EQ(many[0].calls, 4u);  // ball and box, each mirrored or not
    EXPECT_EQ(many[0].instances, 80u);
    EXPECT_EQ(many[0].mirrored_instances, 40u);
    EXPECT_EQ(many[1].calls, 4u);
    EXPECT_EQ(many[1].mirrored_instances, 40u);
    EXPECT_EQ(many[2].mirrored_instances, 20u);  // transparent calls go by depth, but no more than one per creature
    // The transparent pass is left out of this comparison: its instances are ordered by depth, so
    // mirrored and plain ones can alternate and its number of calls may grow with the creatures.
    for (int pass : {0, 1}) EXPECT_EQ(few[pass].calls, many[pass].calls) << pass;
}

// One mesh is drawn with differing materials, so only the material decides the grouping. A
// different colour shares a call, unshaded starts another, blending moves the part to the
// transparent list, and materials with a program get a call each even when they share that
// program, since each call carries its own custom data.
TEST(DrawList, MaterialKindsAndProgramsSplitCalls) {
    Scene s;
    MeshPtr box = primitives::box();
    s.part(s.world, box, {1, 0, 0, 1}, {0, 0, 0});
    s.part(s.world, box, {0, 1, 0, 1}, {1, 0, 0});                                    // same call
    s.part(s.world, box, {0, 0, 1, 1}, {2, 0, 0})->material()->unshaded = true;       // its own kind
    auto* glass = s.part(s.world, box, {1, 1, 1, 0.5f}, {-1, 0, 0});
    glass->material()->blend = BlendMode::Alpha;                                       // transparent pass
    auto program = std::make_shared<SurfaceProgram>("tint", std::vector<SurfaceProgram::Uniform>{}, "", "");
    for (int i = 0; i < 2; ++i) s.part(s.world, box, {1, 1, 1, 1}, {-2.0f - i, 0, 0})->material()->set_program(program);
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.opaque.size(), 4u);  // flat lit (2), flat unshaded (1), one per programmed material (1 + 1)
    EXPECT_EQ(list.opaque[0].instance_count, 2u);
    EXPECT_EQ(list.transparent.size(), 1u);
    EXPECT_EQ(total_instances(list.opaque), 5u);
    EXPECT_NE(list.opaque[2].custom, list.opaque[3].custom);
}

// Layers are numbered from 1 but stored as bits from 0, so set_cull_layer(5, false) clears the bit
// 1u << 4 that set_layers() sets here. Both cameras stand at the same place and look the same way,
// so the mask alone explains the difference in count.
TEST(DrawList, LayerMaskHidesAVisualFromOneCameraOnly) {
    Scene s;
    MeshPtr sphere = primitives::sphere();
    s.part(s.world, sphere, {1, 1, 1, 1}, {0, 0, 0});            // layer 1
    s.part(s.world, sphere, {1, 0, 0, 1}, {1, 0, 0})->set_layers(1u << 4);  // layer 5 only
    auto* second = s.world->add<Camera3D>("Second");
    second->set_position({0, 2, 10});
    second->look_at({0, 0, 0});
    second->set_cull_layer(5, false);

    s.camera->make_current();
    EXPECT_EQ(total_instances(s.draw().opaque), 2u);
    second->make_current();
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(total_instances(list.opaque), 1u);
    EXPECT_EQ(list.instances[0].color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(list.cull_mask & (1u << 4), 0u);
}

// Of three boxes one remains: the second stands at z = 40, behind a camera at z = 10 that looks
// toward the origin, and the third inherits the hiding of its group.
TEST(DrawList, HiddenAndOutOfViewVisualsAreNotDrawn) {
    Scene s;
    MeshPtr box = primitives::box();
    s.part(s.world, box, {1, 1, 1, 1}, {0, 0, 0});
    s.part(s.world, box, {1, 1, 1, 1}, {0, 0, 40});  // behind the camera
    auto* group = s.world->add<Node3D>("Hidden");
    s.part(group, box, {1, 1, 1, 1}, {0, 0, 0});
    group->hide();
    EXPECT_EQ(total_instances(s.draw().opaque), 1u);
}

TEST(DrawList, LargeBatchesAreCulledChunkByChunk) {
    Scene s;
    s.camera->set_position({0, 2, 0});
    s.camera->look_at({0, 2, -10});  // looking north along -z
    std::vector<Transform3D> trees;
    // One hundred steps of 2 m each way, from -100 to 98, give 10,000 trees all around the camera.
    for (int x = -100; x < 100; x += 2)
        for (int z = -100; z < 100; z += 2) trees.push_back(Transform3D::translation({float(x), 0, float(z)}));
    auto* batch = s.world->add<MultiMeshInstance3D>("Trees", primitives::box(), Material::flat({0, 1, 0, 1}));
    batch->set_instances(trees);
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_GT(batch->chunk_count(), 40u);
    // Only the chunks in front are kept: well under half of the 10,000.
    EXPECT_GT(list.opaque[0].instance_count, 100u);
    // The bounds are loose on purpose: the lower one catches culling that drops too much, the
    // upper one culling that keeps whole regions beside or behind the camera.
    EXPECT_LT(list.opaque[0].instance_count, 4000u);
    for (size_t i = 0; i < list.opaque[0].instance_count; ++i)
        EXPECT_LT(list.instances[i].rows[2].w, 25.0f);  // nothing from far behind
}

// Blending needs the farthest surface drawn first, the reverse of the opaque order. With the
// camera at z = 10 the quads given as 4, -6, 0 must come out as -6, 0, 4.
TEST(DrawList, TransparentInstancesGoBackToFront) {
    Scene s;
    MeshPtr quad = primitives::plane();
    for (float z : {4.0f, -6.0f, 0.0f}) {  // near, far, middle
        auto* q = s.part(s.world, quad, {1, 1, 1, 0.5f}, {0, 0, z});
        q->material()->blend = BlendMode::Alpha;
    }
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.transparent.size(), 1u);  // one mesh, one kind: one call in sorted order
    const DrawCall& c = list.transparent[0];
    ASSERT_EQ(c.instance_count, 3u);
    EXPECT_EQ(list.instances[c.first_instance].rows[2].w, -6.0f);
    EXPECT_EQ(list.instances[c.first_instance + 1].rows[2].w, 0.0f);
    EXPECT_EQ(list.instances[c.first_instance + 2].rows[2].w, 4.0f);
}

// The view has its own camera and two blocks, and neither world may leak into the other: the
// screen list holds only the box, the offscreen list only the two blocks. The size given to the
// view must reach its list unchanged.
TEST(DrawList, OffscreenViewsKeepTheirOwnWorld) {
    Scene s;
    s.part(s.world, primitives::box(), {1, 1, 1, 1}, {0, 0, 0});
    auto* view = s.tree.root()->add<OffscreenView>("Letters", glm::ivec2(660, 132));
    auto* cam = view->add<Camera3D>("Cam");
    cam->set_position({0, 0, 30});
    auto* letter = view->add<MeshInstance3D>("Block", primitives::box(), Material::flat({1, 0.8f, 0.3f, 1}));
    (void)letter;
    view->add<MeshInstance3D>("Block2", primitives::box(), Material::flat({1, 0.5f, 0.2f, 1}))->set_position({1, 0, 0});
    const ViewDrawList& screen = s.draw();
    EXPECT_EQ(total_instances(screen.opaque), 1u);
    auto& null = static_cast<NullBackend&>(s.renderer.backend());
    ASSERT_EQ(null.offscreen_count(), 1u);
    EXPECT_EQ(null.offscreen_view(0).size, glm::ivec2(660, 132));
    EXPECT_EQ(total_instances(null.offscreen_view(0).opaque), 2u);
}

// A shadow needs only the shape, so the lit and the unshaded box share one shadow call although
// they are two calls in the opaque list. The third box opts out of casting but is still drawn in
// the lit call, and the glass is in neither.
TEST(DrawList, ShadowCastersAreGroupedByMeshAlone) {
    Scene s;
    auto* sun = s.world->add<DirectionalLight3D>("Sun");
    sun->shadow_enabled = true;
    sun->set_rotation({-1.0f, 0.5f, 0});
    MeshPtr box = primitives::box();
    s.part(s.world, box, {1, 0, 0, 1}, {0, 0, 0});
    s.part(s.world, box, {0, 1, 0, 1}, {1, 0, 0})->material()->unshaded = true;
    s.part(s.world, box, {0, 0, 1, 1}, {2, 0, 0})->set_casts_shadow(false);
    auto* glass = s.part(s.world, box, {1, 1, 1, 0.4f}, {3, 0, 0});
    glass->material()->blend = BlendMode::Alpha;
    const ViewDrawList& list = s.draw();
    EXPECT_TRUE(list.sun.shadows);
    ASSERT_EQ(list.shadow.size(), 1u);
    EXPECT_EQ(list.shadow[0].instance_count, 2u);  // not the one that opts out, not the glass
    EXPECT_EQ(list.opaque.size(), 2u);
}

TEST(DrawList, ABurstShowsItsParticlesThenFreesItself) {
    Scene s;
    auto* burst = s.world->add<BurstParticles3D>("Dust");
    burst->amount = 10;
    burst->lifetime = 0.5f;
    burst->explosiveness = 0.95f;
    burst->speed_min = 1.0f;
    burst->speed_max = 2.4f;
    burst->spread_degrees = 70;
    burst->gravity = {0, -6, 0};
    burst->scale_min = 0.05f;
    burst->scale_max = 0.12f;
    burst->mesh = primitives::sphere(0.5f, 1, 5, 3);
    burst->material = Material::flat({0.72f, 0.62f, 0.48f, 1});
    burst->free_when_finished = true;
    // Watches the node without keeping it alive: it tests false once the burst has freed itself.
    // After the loop below the raw pointer must not be used any more.
    Ref<Node> alive(burst);
    int finished = 0;
    burst->finished.connect([&] { ++finished; });
    s.tree.frame(0.1);
    EXPECT_EQ(total_instances(s.draw().opaque), 10u);
    // Ten more frames of 0.1 s make 1.1 s in all, well past the lifetime of 0.5 s, and finished
    // must still have fired only once.
    for (int i = 0; i < 10; ++i) s.tree.frame(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(total_instances(s.draw().opaque), 0u);
}

// The first draws let the buffers grow to the size of the scene. After that the same data pointer
// and the same capacity show that the instance array was reused, since growing a vector moves its
// storage.
TEST(DrawList, BuildingAgainAllocatesNothingNew) {
    Scene s;
    for (int i = 0; i < 50; ++i) s.part(s.world, primitives::box(), {1, 1, 1, 1}, {i * 0.1f, 0, 0});
    s.draw();
    const ViewDrawList& first = s.draw();
    const void* data = first.instances.data();
    const size_t capacity = first.instances.capacity();
    s.draw();
    EXPECT_EQ(s.draw().instances.data(), data);
    EXPECT_EQ(s.draw().instances.capacity(), capacity);
}

// An instance carries up to four indices into point_lights, with -1 in the unused slots. The red
// box is about 1.1 m from a lamp with a range of 2 m and lists index 0; the green one is 6 m away.
// The blue one is as near as the red but unshaded, so it lists none.
TEST(DrawList, EachInstanceListsOnlyTheLightsThatReachIt) {
    Scene s;
    auto* lamp = s.world->add<PointLight3D>("Lamp");
    lamp->set_position({-3, 0.5f, 0});
    lamp->range = 2.0f;
    MeshPtr box = primitives::box();
    s.part(s.world, box, {1, 0, 0, 1}, {-2, 0, 0});   // within reach
    s.part(s.world, box, {0, 1, 0, 1}, {3, 0, 0});    // out of reach
    s.part(s.world, box, {0, 0, 1, 1}, {-3, 0, 1})->material()->unshaded = true;  // takes no light at all
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.point_lights.size(), 1u);
    for (const InstanceData& d : list.instances) {
        const float expected = d.color == glm::vec4(1, 0, 0, 1) ? 0.0f : -1.0f;
        EXPECT_EQ(d.lights, glm::vec4(expected, -1, -1, -1));
    }
}

// max_lights is the largest count over a call's instances, and the first box has none, so reading
// only the first instance would give 0. The second box's centre is about 1.1 m from the second
// lamp, beyond its range of 0.8 m, yet the lamp counts: reach is judged by the box's extent, not
// its centre. The dark lamp does not even enter point_lights.
TEST(DrawList, ADrawLoopsOverAsManyPointLightsAsItsMostLitInstanceTakes) {
    Scene s;
    auto add_lamp = [&](glm::vec3 at, float range, float energy) {
        auto* lamp = s.world->add<PointLight3D>("Lamp");
        lamp->set_position(at);
        lamp->range = range;
        lamp->energy = energy;
    };
    add_lamp({-3, 0.5f, 0}, 2.0f, 1.0f);
    add_lamp({-1, 0.5f, 0}, 0.8f, 1.0f);
    // A lamp not lit yet reaches everything on the right, and counts for nothing.
    add_lamp({3, 0.5f, 0}, 5.0f, 0.0f);
    MeshPtr box = primitives::box(), ball = primitives::sphere(0.5f, 1.0f);
    s.part(s.world, box, {1, 1, 1, 1}, {3, 0, 0});   // out of the lit lamps' reach, and first
    s.part(s.world, box, {1, 1, 1, 1}, {-2, 0, 0});  // within both
    s.part(s.world, ball, {1, 1, 1, 1}, {3, 0, 1});  // only the dark lamp's
    auto glass = Material::flat({1, 1, 1, 0.5f});
    glass->blend = BlendMode::Alpha;
    s.world->add<MeshInstance3D>("Glass", ball, glass)->set_position({-2.5f, 0, 1});  // the first lamp's
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.point_lights.size(), 2u);
    ASSERT_EQ(list.opaque.size(), 2u);
    for (const DrawCall& c : list.opaque) EXPECT_EQ(c.max_lights, c.mesh == box ? 2u : 0u);
    ASSERT_EQ(list.transparent.size(), 1u);
    EXPECT_EQ(list.transparent[0].max_lights, 1u);
}

// The two scaled pieces lie half a metre on either side of the limit, so only the box's call is
// marked. The short box in the same call is marked along with the long one, as the flag belongs to
// the call.
TEST(DrawList, ACallHoldingALongPieceSaysSo) {
    // Long pieces are fogged per fragment: a call says whether it holds one.
    Scene s;
    MeshPtr box = primitives::box(), ball = primitives::sphere(0.5f, 1.0f);
    s.part(s.world, box, {1, 1, 1, 1}, {-2, 0, 0});
    s.part(s.world, box, {1, 1, 1, 1}, {2, 0, 0})->set_scale({1, 1, DrawListBuilder::FOG_PER_VERTEX_SIZE + 0.5f});
    s.part(s.world, ball, {1, 1, 1, 1}, {0, 0, 0})->set_scale({DrawListBuilder::FOG_PER_VERTEX_SIZE - 0.5f, 1, 1});
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.opaque.size(), 2u);
    for (const DrawCall& c : list.opaque) EXPECT_EQ(c.large, c.mesh == box);
}

// Glow takes both a colour and an energy above zero, and it does not split a call: the plain and
// the glowing box stay together and the flag covers them all.
TEST(DrawList, ACallSaysWhetherAnyOfItsInstancesGlows) {
    // A call with no glow anywhere is drawn without reading any: one glowing
    // piece among plain ones of its mesh and kind keeps it for the whole call.
    Scene s;
    MeshPtr box = primitives::box(), ball = primitives::sphere(0.5f, 1.0f);
    s.part(s.world, box, {1, 1, 1, 1}, {-2, 0, 0});
    auto glowing = Material::flat({1, 1, 1, 1});
    glowing->emission = {0.2f, 0.8f, 0.1f};
    glowing->emission_energy = 1.0f;
    s.world->add<MeshInstance3D>("Glowing", box, glowing)->set_position({-1, 0, 0});
    s.part(s.world, box, {1, 1, 1, 1}, {0, 0, 0});
    s.part(s.world, ball, {1, 1, 1, 1}, {2, 0, 0});
    auto dark = Material::flat({1, 1, 1, 1});
    dark->emission = {1, 1, 1};
    dark->emission_energy = 0.0f;  // a colour with no energy glows not
    s.world->add<MeshInstance3D>("Dark", ball, dark)->set_position({3, 0, 0});
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.opaque.size(), 2u);
    for (const DrawCall& c : list.opaque) EXPECT_EQ(c.emits, c.mesh == box);
}

// Instances that the sun's shadow map does not reach can skip reading it, but a separate call for
// them pays only from FEWEST_WITHOUT_LOOKUPS on. One fewer and they stay with the instance inside
// the box. The limit does not apply to a call that lies wholly outside, so the lone sphere is
// marked although it is only one.
TEST(DrawList, WhatLiesWhollyOutsideTheSunsShadowBoxIsDrawnWithoutLookups) {
    auto add_sun = [](Scene& s) {
        auto* sun = s.world->add<DirectionalLight3D>("Sun");
        sun->set_rotation({glm::radians(-90.0f), 0, 0});  // straight down
        sun->shadow_enabled = true;
        sun->shadow_distance = 10.0f;  // a square of 10 m about 3 m ahead of the camera
    };
    // One box under the camera's feet, inside, and `beyond` more far ahead, outside.
    auto add_boxes = [](Scene& s, const MeshPtr& mesh, size_t beyond, float x) {
        std::vector<Transform3D> places{Transform3D::translation({x, 0, 5})};
        for (size_t i = 0; i < beyond; ++i) places.push_back(Transform3D::translation({x, 0, -20.0f - 0.5f * float(i)}));
        s.world->add<MultiMeshInstance3D>("Boxes", mesh, Material::flat({1, 1, 1, 1}))->set_instances(std::move(places));
    };
    Scene s;
    add_sun(s);
    const size_t enough = DrawListBuilder::FEWEST_WITHOUT_LOOKUPS;
    MeshPtr many = primitives::box(), few = primitives::box({0.5f, 0.5f, 0.5f}), lone = primitives::sphere(0.5f, 1.0f);
    add_boxes(s, many, enough, -2);   // enough for a call of their own
    add_boxes(s, few, enough - 1, 0);  // too few: they join the call of the one inside
    s.world->add<MeshInstance3D>("Lone", lone, Material::flat({1, 1, 1, 1}))->set_position({2, 0, -20});  // alone: its own
    const ViewDrawList& list = s.draw();
    ASSERT_TRUE(list.sun.shadows);
    std::map<std::pair<const Mesh*, bool>, uint32_t> drawn;
    // Adds up instances by mesh and flag, so the test does not depend on the order of the calls or
    // on how many there are for one key.
    for (const DrawCall& c : list.opaque) drawn[{c.mesh.get(), c.no_shadow_lookups}] += c.instance_count;
    using Drawn = std::map<std::pair<const Mesh*, bool>, uint32_t>;
    EXPECT_EQ(drawn, (Drawn{{{many.get(), false}, 1u},
                            {{many.get(), true}, static_cast<uint32_t>(enough)},
                            {{few.get(), false}, static_cast<uint32_t>(enough)},
                            {{lone.get(), true}, 1u}}));
    // The reference draws every lookup.
    Scene full(RenderDetail::Full);
    add_sun(full);
    add_boxes(full, many, enough, -2);
    for (const DrawCall& c : full.draw().opaque) EXPECT_FALSE(c.no_shadow_lookups);
}

// A one-sided flat face turned away from the sun gets no sunlight, so a shadow lookup could not
// change it. A two-sided one may be lit on its back, and a box has faces in every direction, so
// both keep their lookups. Each group has enough instances to be given a call of its own.
TEST(DrawList, AFlatFaceTurnedAwayFromTheSunIsDrawnWithoutLookups) {
    // The sun shines straight down; every square lies inside its shadow box,
    // under the camera's feet.
    Scene s;
    auto* sun = s.world->add<DirectionalLight3D>("Sun");
    sun->set_rotation({glm::radians(-90.0f), 0, 0});
    sun->shadow_enabled = true;
    sun->shadow_distance = 10.0f;
    const size_t enough = DrawListBuilder::FEWEST_WITHOUT_LOOKUPS;
    auto squares = [&](const glm::vec3& scale, const glm::vec3& turn, float z, float y = 0.5f) {
        std::vector<Transform3D> places;
        for (size_t i = 0; i < enough; ++i)
            places.push_back(Transform3D::rotated_then_scaled({-2.0f + 0.1f * float(i), y, 5.0f + z}, scale, turn));
        return places;
    };
    const MeshPtr square = primitives::plane({0.1f, 0.1f}), box = primitives::box({0.1f, 0.1f, 0.1f});
    auto one_sided = Material::flat({1, 1, 1, 1}), two_sided = Material::flat({1, 1, 1, 1});
    two_sided->cull = CullMode::Disabled;
    auto add = [&](const MeshPtr& mesh, const MaterialPtr& m, std::vector<Transform3D> places) {
        s.world->add<MultiMeshInstance3D>("Squares", mesh, m)->set_instances(std::move(places));
    };
    const glm::vec3 upside_down(glm::radians(180.0f), 0, 0);
    add(square, one_sided, squares({1, 1, 1}, {0, 0, 0}, 0));     // lit from the front
    // Raised to y = 3, above the camera at y = 2, because a one-sided square facing down is seen
    // only from below; lower down it would be left out of the view and not be counted.
    add(square, one_sided, squares({1, 1, 1}, upside_down, 1, 3.0f));  // lit from behind, above the camera
    add(square, one_sided, squares({1, -1, 1}, {0, 0, 0}, 2, 3.0f));  // mirrored: turned down too
    add(square, two_sided, squares({1, 1, 1}, upside_down, -1));  // lit on its back
    add(box, one_sided, squares({1, 1, 1}, upside_down, -2));     // not flat
    const ViewDrawList& list = s.draw();
    ASSERT_TRUE(list.sun.shadows);
    using Drawn = std::map<std::tuple<const Mesh*, uint32_t, bool>, uint32_t>;
    Drawn drawn;
    // The turned and the mirrored squares share mesh, kind and flag, so they are added up under
    // one key, which is why 2 * n is expected below.
    for (const DrawCall& c : list.opaque) drawn[{c.mesh.get(), c.kind, c.no_shadow_lookups}] += c.instance_count;
    const uint32_t n = static_cast<uint32_t>(enough);
    EXPECT_EQ(drawn, (Drawn{{{square.get(), one_sided->kind_bits(), false}, n},
                            {{square.get(), one_sided->kind_bits(), true}, 2 * n},
                            {{square.get(), two_sided->kind_bits(), false}, n},
                            {{box.get(), one_sided->kind_bits(), false}, n}}));
}

// The plane's normal points up, and a turn of +90 degrees about x swings it to +z, toward the
// camera. A one-sided face seen from behind would show nothing, so at the Fast detail it leaves
// the view list, but it must stay in the shadow list because it still blocks the sun. The Full
// detail keeps it in both.
TEST(DrawList, AFlatFaceSeenFromBehindIsLeftOutOfTheViewButStillCasts) {
    // The camera stands at (0, 2, 10); squares 5 m ahead of it, turned about x.
    for (RenderDetail detail : {RenderDetail::Fast, RenderDetail::Full}) {
        Scene s(detail);
        auto* sun = s.world->add<DirectionalLight3D>("Sun");
        sun->set_rotation({glm::radians(-60.0f), 0, 0});
        sun->shadow_enabled = true;
        const MeshPtr square = primitives::plane({1.0f, 1.0f});
        auto one_sided = Material::flat({1, 1, 1, 1}), two_sided = Material::flat({1, 1, 1, 1});
        two_sided->cull = CullMode::Disabled;
        struct Case {
            const char* what;
            glm::vec3 scale, turn;
            const MaterialPtr& material;
            bool seen;
        };
        const Case cases[] = {
            {"toward the camera", {1, 1, 1}, {glm::radians(90.0f), 0, 0}, one_sided, true},
            {"away from it", {1, 1, 1}, {glm::radians(-90.0f), 0, 0}, one_sided, false},
            // A mirror turns the normal and the winding opposite ways; it is
            // drawn with its winding turned back, so its normal tells.
            {"mirrored, its normal away", {1, -1, 1}, {glm::radians(-90.0f), 0, 0}, one_sided, false},
            {"mirrored, its normal toward it", {1, -1, 1}, {glm::radians(90.0f), 0, 0}, one_sided, true},
            {"away, two-sided", {1, 1, 1}, {glm::radians(-90.0f), 0, 0}, two_sided, true},
            // Edge on, the camera a little above its plane's top: seen.
            {"lying below the eye", {1, 1, 1}, {0, 0, 0}, one_sided, true},
        };
        std::vector<MeshInstance3D*> parts;
        for (size_t i = 0; i < std::size(cases); ++i) {
            auto* part = s.world->add<MeshInstance3D>(cases[i].what, square, cases[i].material);
            // The six squares stand at x = -5, -3, -1, 1, 3 and 5, so x alone tells which case an
            // instance belongs to. These are whole numbers that a float holds exactly, which makes
            // the == in the lambda below sound.
            part->set_transform(Transform3D::rotated_then_scaled({2.0f * float(i) - 5.0f, 1.0f, 5.0f},
                                                                 cases[i].scale, cases[i].turn));
            parts.push_back(part);
        }
        const ViewDrawList& list = s.draw();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const float x = 2.0f * float(i) - 5.0f;
            auto here = [&](const std::vector<DrawCall>& calls, const std::vector<InstanceData>& instances) {
                uint32_t n = 0;
                for (const DrawCall& c : calls)
                    for (uint32_t k = 0; k < c.instance_count; ++k)
                        n += instances[c.first_instance + k].rows[0].w == x ? 1 : 0;
                return n;
            };
            const bool seen = cases[i].seen || detail == RenderDetail::Full;
            EXPECT_EQ(here(list.opaque, list.instances), seen ? 1u : 0u) << cases[i].what;
            EXPECT_EQ(here(list.shadow, list.shadow_instances), 1u) << cases[i].what;
        }
    }
}

// Both instances are drawn once before they are moved, so the second list shows whether culling
// follows the new places. The first must appear at (1, 0.5, 0); the second goes from z = -30 to z
// = 40, behind the camera, and must drop out.
TEST(DrawList, AnInstanceMovedInABatchIsDrawnWhereItWent) {
    Scene s;
    auto* batch = s.world->add<MultiMeshInstance3D>("Pickups", primitives::box(), Material::flat({1, 1, 0, 1}));
    batch->set_chunk_size(4);
    batch->set_instances({Transform3D::translation({0, 0, 0}), Transform3D::translation({0, 0, -30})});
    s.draw();
    const size_t chunks = batch->chunk_count();
    batch->set_instance_transform(0, Transform3D::translation({1, 0.5f, 0}));  // same chunk
    EXPECT_EQ(batch->chunk_count(), chunks);
    batch->set_instance_transform(1, Transform3D::translation({0, 0, 40}));  // behind the camera now
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(total_instances(list.opaque), 1u);
    EXPECT_EQ(list.instances[0].rows[0].w, 1.0f);
    EXPECT_EQ(list.instances[0].rows[1].w, 0.5f);
}

// The instances' transforms are relative to the batch. At z = 30 the rock stands at -10 + 30 = 20,
// behind the camera; with the batch at x = 2 it stands at 1 + 2 = 3 and keeps its z of -10.
TEST(DrawList, ABatchMovedAsAWholeTakesItsInstancesAlong) {
    Scene s;
    auto* batch = s.world->add<MultiMeshInstance3D>("Rocks", primitives::box(), Material::flat({1, 1, 1, 1}));
    batch->set_instances({Transform3D::translation({1, 0, -10})});
    ASSERT_EQ(total_instances(s.draw().opaque), 1u);
    // Drawn once where it stood, then moved: out of view behind the camera, then back beside it.
    batch->set_position({0, 0, 30});
    EXPECT_EQ(total_instances(s.draw().opaque), 0u);
    batch->set_position({2, 0, 0});
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(total_instances(list.opaque), 1u);
    EXPECT_EQ(list.instances[0].rows[0].w, 3.0f);
    EXPECT_EQ(list.instances[0].rows[2].w, -10.0f);
}

namespace {

// Takes the third row of the view matrix, which glm stores by columns, hence the changing first
// index. That row is the camera's backward axis in world space, so its negative points along the
// view and the dot product grows with distance.
float depth_along_view(const ViewDrawList& list, const InstanceData& d) {
    const glm::vec3 forward = -glm::vec3(list.view[0][2], list.view[1][2], list.view[2][2]);
    return glm::dot(glm::vec3(d.rows[0].w, d.rows[1].w, d.rows[2].w) - list.camera_position, forward);
}

} // namespace

struct NearFirstCase {
    const char* name;
    std::vector<glm::vec3> positions;  // in the order they are handed over
};

// googletest finds this through the type of its argument, so it must stay in the same namespace as
// NearFirstCase. It makes failures print the name and not the raw bytes.
void PrintTo(const NearFirstCase& c, std::ostream* os) { *os << c.name; }

class OpaqueOrder : public ::testing::TestWithParam<NearFirstCase> {};

// Opaque instances are ordered by depth only roughly, in bands, so the test allows a small step
// back but no loss: as many must be drawn as were given, at the same places.
TEST_P(OpaqueOrder, OpaqueInstancesAreDrawnNearestFirstAndNoneIsLost) {
    Scene s;
    const NearFirstCase& c = GetParam();
    std::vector<Transform3D> at;
    for (const glm::vec3& p : c.positions) at.push_back(Transform3D::translation(p));
    s.world->add<MultiMeshInstance3D>("Batch", primitives::box(), Material::flat({1, 1, 1, 1}))->set_instances(at);
    const ViewDrawList& list = s.draw();
    ASSERT_EQ(list.opaque.size(), 1u);
    ASSERT_EQ(list.opaque[0].instance_count, c.positions.size());

    std::vector<float> depths;
    // A multiset ignores order but counts repeats, so an instance drawn twice in place of another
    // is noticed.
    std::multiset<std::tuple<float, float, float>> drawn;
    for (uint32_t i = 0; i < list.opaque[0].instance_count; ++i) {
        const InstanceData& d = list.instances[list.opaque[0].first_instance + i];
        depths.push_back(depth_along_view(list, d));
        drawn.insert({d.rows[0].w, d.rows[1].w, d.rows[2].w});
    }
    std::multiset<std::tuple<float, float, float>> given;
    for (const glm::vec3& p : c.positions) given.insert({p.x, p.y, p.z});
    EXPECT_EQ(drawn, given);
    // Never farther than a sixty-fourth of the batch's depth range out of order.
    const auto [lo, hi] = std::minmax_element(depths.begin(), depths.end());
    // For the spaced case the depths span about 48 m, which gives a slack of about 0.75 m. That is
    // less than the 0.98 m between neighbours, so there no two may swap.
    const float slack = (*hi - *lo) / 64.0f + 1e-4f;
    for (size_t i = 1; i < depths.size(); ++i) EXPECT_GE(depths[i], depths[i - 1] - slack) << i;
}

NearFirstCase spaced_far_to_near() {
    // A metre apart along the view: wider than a band, so the order is exact.
    std::vector<glm::vec3> p;
    // 37 and 50 have no common factor, so each whole depth from 0 to 49 appears once, in a
    // shuffled order: 0, 37, 24, 11 and so on.
    for (int i = 0; i < 50; ++i) p.push_back({0.0f, 0.0f, -float((i * 37) % 50)});
    return {"Spaced", p};
}

NearFirstCase side_by_side() {
    std::vector<glm::vec3> p;
    // Only x changes, which is across the view, so the depth range is zero and a division by it
    // must not lose or misplace instances.
    for (int i = 0; i < 20; ++i) p.push_back({float(i) * 0.5f - 5.0f, 0.0f, 0.0f});  // all at one depth
    return {"SideBySide", p};
}

NearFirstCase scattered() {
    std::vector<glm::vec3> p;
    // x repeats after 21 steps and z after 97, so the pair repeats only after 2,037; the 400
    // places all differ while many share a depth or lie close together in it.
    for (int i = 0; i < 400; ++i) p.push_back({float((i * 13) % 21) - 10.0f, 0.0f, -float((i * 7919) % 97) * 0.37f});
    return {"Scattered", p};
}

// The last argument builds the end of each test's name, for which googletest accepts letters,
// digits and underscores, with no name used twice.
INSTANTIATE_TEST_SUITE_P(DrawList, OpaqueOrder, ::testing::Values(spaced_far_to_near(), side_by_side(), scattered()),
                         [](const auto& info) { return std::string(info.param.name); });

// Culling by chunks alone would keep instances just past the edge. The expected counts come from
// testing the bounds of each of the 6,400 boxes on its own against the view and the sun's box, and
// they must match exactly.
TEST(DrawList, ABatchAcrossTheEdgeOfTheViewKeepsExactlyTheInstancesEachPassSees) {
    Scene s;
    auto* sun = s.world->add<DirectionalLight3D>("Sun");
    sun->shadow_enabled = true;
    sun->shadow_distance = 30.0f;
    sun->set_rotation({-0.9f, 0.6f, 0});
    std::vector<Transform3D> grid;
    for (int x = -40; x < 40; ++x)
        for (int z = -40; z < 40; ++z) grid.push_back(Transform3D::translation({float(x), 0, float(z)}));
    MeshPtr box = primitives::box();
    s.world->add<MultiMeshInstance3D>("Grid", box, Material::flat({1, 1, 1, 1}))->set_instances(grid);
    const ViewDrawList& list = s.draw();
    ASSERT_TRUE(list.sun.shadows);

    const Frustum view(list.projection * list.view);
    const Frustum shadow(list.sun.shadow_view_projection);
    size_t in_view = 0, in_shadow = 0;
    for (const Transform3D& t : grid) {
        const Aabb b = box->bounds().transformed(t);
        in_view += view.intersects(b);
        in_shadow += shadow.intersects(b);
    }
    ASSERT_GT(in_view, 0u);
    ASSERT_LT(in_view, grid.size());  // the grid runs past the edges of the view
    EXPECT_EQ(total_instances(list.opaque), in_view);
    EXPECT_EQ(total_instances(list.shadow), in_shadow);
    // Equal counts could hide one wrong instance standing in for a right one, so each drawn box is
    // also checked to be in view.
    for (const InstanceData& d : list.instances)
        EXPECT_TRUE(view.intersects(box->bounds().transformed(
            Transform3D::translation({d.rows[0].w, d.rows[1].w, d.rows[2].w}))));
}

namespace {

// A sun casting shadows over the scene's camera, a static batch of boxes
// and a moving box.
struct Shadows {
    // Built first, as the constructor below adds the sun, the ground and the mover to its world.
    // The ground is marked static and the mover is not, which is what separates the two kinds of
    // shadow casters.
    Scene s;
    MultiMeshInstance3D* ground = nullptr;
    MeshInstance3D* mover = nullptr;
    NullBackend& backend() { return static_cast<NullBackend&>(s.renderer.backend()); }
    explicit Shadows(RenderDetail detail = RenderDetail::Fast) : s(detail) {
        auto* sun = s.world->add<DirectionalLight3D>("Sun");
        sun->set_rotation({-1.0f, 0.4f, 0.0f});
        sun->shadow_enabled = true;
        ground = s.world->add<MultiMeshInstance3D>("Ground", primitives::box(), Material::flat({0, 1, 0, 1}));
        std::vector<Transform3D> boxes;
        for (int i = 0; i < 10; ++i) boxes.push_back(Transform3D(glm::mat3(1.0f), {i - 5.0f, 0.5f, -2.0f}));
        ground->set_instances(boxes);
        ground->set_static(true);
        mover = s.part(s.world, primitives::sphere(), {1, 0, 0, 1}, {0, 1, 0});
    }
};

} // namespace

// Static casters go to a list of their own with a key, and an unchanged key lets the backend keep
// the map drawn earlier. The key must survive movement of other things and small camera steps, and
// change when a static instance moves or the sun's box shifts with the camera. A stale key would
// leave old shadows standing.
TEST(DrawList, TheStaticWorldCastsIntoAMapKeptWhileNothingOfItChanges) {
    Shadows t;
    const ViewDrawList& first = t.s.draw();
    ASSERT_TRUE(first.sun.shadows);
    EXPECT_EQ(total_instances(first.static_shadow), 10u);
    EXPECT_EQ(total_instances(first.shadow), 1u);  // what moves casts every frame
    // Copied before the next draw, since first refers to a list that later frames may overwrite.
    const uint64_t key = first.static_shadow_key;
    EXPECT_NE(key, 0u);
    EXPECT_GT(t.backend().counters().shadow_draw_calls, 1u);  // drawn anew

    // The mover moves, the camera moves a little: the same map.
    t.mover->set_position({1, 1, 0});
    t.s.camera->set_position({0.3f, 2, 10});
    EXPECT_EQ(t.s.draw().static_shadow_key, key);
    EXPECT_EQ(t.backend().counters().shadow_draw_calls, 1u);  // only the mover's call

    // One static box moves: a new map.
    t.ground->set_instance_transform(3, Transform3D(glm::mat3(1.0f), {-2.0f, 0.6f, -2.0f}));
    const uint64_t moved = t.s.draw().static_shadow_key;
    EXPECT_NE(moved, key);
    // The camera walks off by more than a step of the sun's box: a new map too.
    t.s.camera->set_position({0.3f, 2, 2});
    EXPECT_NE(t.s.draw().static_shadow_key, moved);
}

// The Full detail keeps no map between frames: the static list stays empty, its key is 0, and the
// ten ground boxes join the mover in the ordinary shadow list, 11 in all.
TEST(DrawList, AtFullDetailEverythingCastsEveryFrame) {
    Shadows t(RenderDetail::Full);
    const ViewDrawList& list = t.s.draw();
    EXPECT_TRUE(list.static_shadow.empty());
    EXPECT_EQ(list.static_shadow_key, 0u);
    EXPECT_EQ(total_instances(list.shadow), 11u);
}

TEST(DrawList, AVisualForOneDetailIsDrawnOnlyAtIt) {
    for (RenderDetail detail : {RenderDetail::Fast, RenderDetail::Full}) {
        SceneTree tree;
        Node* world = tree.root()->add<Node3D>("World");
        world->add<Camera3D>("Camera")->set_position({0, 0, 5});
        Renderer renderer(tree, std::make_unique<NullBackend>(), detail);
        // Three separate meshes, so the mesh pointers in the calls tell which visual was drawn.
        // The flat square lies level with the camera and is seen exactly edge on, which must not
        // count as seen from behind.
        const MeshPtr for_full = primitives::box(), for_fast = primitives::plane({1, 1}), always = primitives::sphere();
        world->add<MeshInstance3D>("Full", for_full, Material::flat({1, 1, 1, 1}))->set_detail_only(RenderDetail::Full);
        world->add<MeshInstance3D>("Fast", for_fast, Material::flat({1, 1, 1, 1}))->set_detail_only(RenderDetail::Fast);
        world->add<MeshInstance3D>("Both", always, Material::flat({1, 1, 1, 1}));
        renderer.draw_frame();
        std::set<const Mesh*> meshes;
        for (const DrawCall& c : static_cast<NullBackend&>(renderer.backend()).screen_view().opaque) meshes.insert(c.mesh.get());
        EXPECT_EQ(meshes.count(for_full.get()), detail == RenderDetail::Full ? 1u : 0u);
        EXPECT_EQ(meshes.count(for_fast.get()), detail == RenderDetail::Fast ? 1u : 0u);
        EXPECT_EQ(meshes.count(always.get()), 1u);
    }
}
