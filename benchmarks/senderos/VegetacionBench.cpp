#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/Sendero.h"
#include "senderos/guiones/Vegetacion.h"

#include <benchmark/benchmark.h>

using senderos::Mundos;
using senderos::Piezas;
using senderos::Sendero;
using senderos::Vegetacion;

namespace {

constexpr int64_t SEMILLA = 1970;

// One world load's scenery, world number in range(0): the grid is generated
// once, outside the timing. Worlds 2 and 6 are the largest grids (70 x 28),
// world 2 the one with the most pieces.
void vegetacion_del_mundo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Mundos::Registro& r = Mundos::registro(n);
    const std::vector<std::string> filas =
        Sendero::generar(r.ancho, r.alto, SEMILLA + 101 * n, Sendero::opciones_de(r)).filas;
    std::size_t lotes = 0, piezas = 0;
    for (auto _ : state) {
        Vegetacion vegetacion(filas, n, SEMILLA, r, Mundos::perfil(n));
        const std::vector<Piezas::Multi> multis = vegetacion.vegetacion();
        lotes = multis.size();
        piezas = 0;
        for (const Piezas::Multi& m : multis) piezas += m.transformadas.size();
        benchmark::DoNotOptimize(multis.data());
    }
    state.counters["batches"] = static_cast<double>(lotes);
    state.counters["pieces"] = static_cast<double>(piezas);
    state.SetLabel(std::string(r.nombre));
}
BENCHMARK(vegetacion_del_mundo)->DenseRange(1, Mundos::CANTIDAD)->Unit(benchmark::kMicrosecond);

} // namespace
