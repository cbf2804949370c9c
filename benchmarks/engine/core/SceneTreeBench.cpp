/*
 * Times two things the scene tree does constantly: running a whole frame over many moving actors,
 * and reading the global transform of a nested node.
 */
#include "engine/core/Node3D.h"
#include "engine/core/SceneTree.h"

#include <benchmark/benchmark.h>

namespace {

// Moves on every physics step, so an actor's parts never keep the same global position.
struct Mover : engine::Node3D {
    void physics_update(double dt) override { set_position(position() + glm::vec3(float(dt), 0, 0)); }
};

// One frame of a tree shaped like a busy world: actors of a few dozen parts.
void BM_FrameOfActors(benchmark::State& state) {
    engine::SceneTree tree;
    auto* world = tree.root()->add<engine::Node3D>("Mundo1");
    for (int64_t a = 0; a < state.range(0); ++a) {
        auto* actor = world->add<Mover>();
        for (int p = 0; p < 30; ++p) actor->add<engine::Node3D>();
    }
    for (auto _ : state) tree.frame(1.0 / 60);
    // 31 is the actor plus its 30 parts: 40 actors make 1240 nodes a frame.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 31);
}
BENCHMARK(BM_FrameOfActors)->Arg(40)->Arg(400);

void BM_GlobalTransformDepth4(benchmark::State& state) {
    engine::Node3D a;
    auto* b = a.add<engine::Node3D>();
    auto* c = b->add<engine::Node3D>();
    auto* d = c->add<engine::Node3D>();
    // Set once before the loop, so nothing in the chain changes between reads.
    a.set_rotation({0.1f, 0.2f, 0.3f});
    for (auto _ : state) benchmark::DoNotOptimize(d->global_transform());
}
BENCHMARK(BM_GlobalTransformDepth4);

} // namespace
