#include "app/VistaDeSendero.h"
#include "engine/core/SceneTree.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// One frame's draw list of a trail world's view at 1280 x 720, fast detail:
// the walk, the culling, the walls' occlusion picture and the batching that
// run on the main thread before the driver is given anything. Arguments:
// world, view (as `--screen prueba/vista`).
void BM_ListaDeLaVista(benchmark::State& state) {
    engine::SceneTree arbol;
    arbol.change_screen_to(std::make_unique<app::VistaDeSendero>(std::filesystem::temp_directory_path(),
                                                                 int(state.range(0)), 1970, int(state.range(1))));
    // Long enough for the world to load and a view along the trail to settle.
    for (int i = 0; i < 150; ++i) arbol.frame(1.0 / 60);
    engine::DrawListBuilder builder;
    engine::ViewDrawList lista;
    for (auto _ : state) {
        builder.build(*arbol.root(), {1280, 720}, 0.0, lista);
        benchmark::DoNotOptimize(lista.instances.data());
    }
    double triangles = 0;
    for (const auto* calls : {&lista.opaque, &lista.transparent, &lista.shadow})
        for (const engine::DrawCall& c : *calls) triangles += c.triangles();
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_ListaDeLaVista)->Args({2, 1})->Args({3, 1})->Args({6, 0})->Args({6, 2})->Unit(benchmark::kMillisecond);

} // namespace
