#include "comun/Visita.h"
#include "engine/core/SceneTree.h"
#include "rivera/escenas/EscenaRivera.h"

#include <benchmark/benchmark.h>

namespace {

// A whole riverbank level load (terrain, thorn bushes, colliders, water,
// backdrop, player and camera) from the game's level file, as the keys 1 to
// 8 and every lost life run it: the frame at whose end it happens. It prints
// its diagnostic lines; read the figures with:
// velandro_bench --benchmark_filter=CargarNivel | grep BM_
void BM_CargarNivel(benchmark::State& state) {
    engine::SceneTree arbol;
    arbol.change_screen_to(rivera::EscenaRivera::crear(VELANDRO_SOURCE_DIR, 1));
    arbol.frame(1.0 / 60);
    arbol.frame(1.0 / 60);
    auto* visita = static_cast<comun::Visita*>(arbol.current_screen());
    for (auto _ : state) {
        visita->cargar(int(state.range(0)));
        arbol.frame(1.0 / 60);
    }
}
BENCHMARK(BM_CargarNivel)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

} // namespace
