// One character step (move_and_slide at 60 steps per second, under gravity,
// walking) among 500 boxes: a floor with 500 crates strewn over a 60 x 60
// field, either all in one static body or each in its own.
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr int BOXES = 500;

void character_step(benchmark::State& state, bool body_per_box, bool box_shape) {
    SceneTree tree;
    auto* world = tree.root()->add<PhysicsWorld>();
    auto* ground = world->add<StaticBody>();
    ground->add_box({80, 1, 80}, glm::vec3(0, -0.5f, 0));
    Rng rng(500);
    StaticBody* shared = world->add<StaticBody>();
    for (int i = 0; i < BOXES - 1; ++i) {
        StaticBody* b = body_per_box ? world->add<StaticBody>() : shared;
        glm::vec3 size(rng.randf_range(0.5, 2.5), rng.randf_range(0.3, 1.5), rng.randf_range(0.5, 2.5));
        b->add_box(size, glm::vec3(rng.randf_range(-30, 30), size.y / 2, rng.randf_range(-30, 30)));
    }
    auto* c = world->add<CharacterBody>();
    if (box_shape) {
        c->set_box({0.72f, 1.0f, 0.6f});
    } else {
        c->set_capsule(0.34f, 1.3f);
        c->set_max_floor_angle(50.0f * 3.14159265f / 180);
        c->set_snap_length(0.4f);
    }
    c->set_position({0, 3, 0});
    world->sync_bodies();

    const float dt = 1.0f / 60;
    int step = 0;
    float heading = 0;
    for (auto _ : state) {
        // Walk at 7 in a slowly turning direction, jumping now and then, and
        // come back to the middle when far out.
        if (++step % 240 == 0) heading += 2.1f;
        glm::vec3 p = c->position();
        if (std::abs(p.x) > 28 || std::abs(p.z) > 28) c->set_position({0, 3, 0});
        glm::vec3 v = c->velocity();
        v.x = 7 * std::cos(heading);
        v.z = 7 * std::sin(heading);
        if (c->is_on_floor() && step % 90 == 0) v.y = 17;
        v.y = std::max(v.y - 100 * dt, -28.0f);
        c->set_velocity(v);
        c->move_and_slide(dt);
        benchmark::DoNotOptimize(c->position());
    }
}

void BM_CapsuleStepAmong500BoxesInOneBody(benchmark::State& s) { character_step(s, false, false); }
void BM_CapsuleStepAmong500SeparateBodies(benchmark::State& s) { character_step(s, true, false); }
void BM_BoxStepAmong500BoxesInOneBody(benchmark::State& s) { character_step(s, false, true); }

} // namespace

BENCHMARK(BM_CapsuleStepAmong500BoxesInOneBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CapsuleStepAmong500SeparateBodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoxStepAmong500BoxesInOneBody)->Unit(benchmark::kMicrosecond);
