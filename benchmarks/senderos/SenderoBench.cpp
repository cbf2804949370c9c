#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/Sendero.h"

#include <benchmark/benchmark.h>

using senderos::Celda;
using senderos::Grilla;
using senderos::MapaDistancias;
using senderos::Mundos;
using senderos::Sendero;

namespace {

// One world load's trail, world number in range(0).
void generar_mundo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Mundos::Registro& r = Mundos::registro(n);
    const Sendero::Opciones o = Sendero::opciones_de(r);
    int64_t semilla = 1970 + 101 * n;
    for (auto _ : state) benchmark::DoNotOptimize(Sendero::generar(r.ancho, r.alto, semilla++, o));
    state.SetLabel(std::string(r.nombre));
}
BENCHMARK(generar_mundo)->DenseRange(1, Mundos::CANTIDAD);

// The largest grid a world may have, all open inside its wall ring: every
// one of its 68 x 28 inner cells is reached.
std::vector<std::string> grilla_abierta() {
    std::vector<std::string> filas(30, "#" + std::string(68, '.') + "#");
    filas.front() = filas.back() = std::string(70, '#');
    return filas;
}

// A generated 70 x 30 trail, the shape the pursuit field really searches.
std::vector<std::string> grilla_de_sendero() { return Sendero::generar(70, 30, 1970).filas; }

void distancias_nuevas(benchmark::State& state) {
    const std::vector<std::string> filas = grilla_abierta();
    for (auto _ : state) benchmark::DoNotOptimize(Grilla::distancias(filas, {1, 1}));
}
BENCHMARK(distancias_nuevas);

// The world's refresh: the same map filled again, nothing allocated.
void distancias_reusadas(benchmark::State& state, std::vector<std::string> filas, Celda desde) {
    MapaDistancias campo;
    for (auto _ : state) {
        Grilla::distancias(filas, desde, true, campo);
        benchmark::DoNotOptimize(campo.size());
    }
    state.counters["cells"] = static_cast<double>(campo.size());
}
BENCHMARK_CAPTURE(distancias_reusadas, abierta, grilla_abierta(), Celda{1, 1});
// From the entrance of a river trail.
BENCHMARK_CAPTURE(distancias_reusadas, sendero, grilla_de_sendero(), Celda{2, 6});

} // namespace
