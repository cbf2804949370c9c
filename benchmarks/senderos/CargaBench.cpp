#include "comun/Guardado.h"
#include "engine/core/SceneTree.h"
#include "senderos/guiones/Mundo.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A whole world load (grid, floor, walls, water, scenery, colliders), as the
// keys 1 to 8 and every lost life run it. It prints its diagnostic lines;
// read the figures with: velandro_bench --benchmark_filter=Cargar | grep BM_
void BM_CargarMundo(benchmark::State& state) {
    engine::SceneTree arbol;
    auto* mundo = arbol.root()->add<senderos::Mundo>(std::filesystem::temp_directory_path(), 1, 1970);
    arbol.frame(1.0 / 60);
    for (auto _ : state) {
        mundo->_cargar(int(state.range(0)));
        arbol.frame(1.0 / 60);  // frees the previous world root
    }
}
BENCHMARK(BM_CargarMundo)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

} // namespace
