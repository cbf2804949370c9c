#include "comun/Visita.h"
#include "engine/core/SceneTree.h"
#include "senderos/escenas/EscenaSendero.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A whole world load (grid, floor, walls, water, scenery, colliders), as the
// keys 1 to 8 and every lost life run it: the frame at whose end it happens.
// It prints its diagnostic lines; read the figures with:
// velandro_bench --benchmark_filter=Cargar | grep BM_
void BM_CargarMundo(benchmark::State& state) {
    engine::SceneTree arbol;
    arbol.change_screen_to(senderos::EscenaSendero::crear(std::filesystem::temp_directory_path(), 1, 1970));
    arbol.frame(1.0 / 60);
    arbol.frame(1.0 / 60);
    auto* visita = static_cast<comun::Visita*>(arbol.current_screen());
    for (auto _ : state) {
        visita->cargar(int(state.range(0)));
        arbol.frame(1.0 / 60);
    }
}
BENCHMARK(BM_CargarMundo)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

} // namespace
