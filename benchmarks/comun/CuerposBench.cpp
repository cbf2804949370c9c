// Building the creature bodies of the most crowded trail world, glints
// included, as its load does: a load has 20 ms in all, the bodies want
// well under 2 of them.
#include "engine/core/Node3D.h"
#include "senderos/guiones/CuerposSendero.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/Sendero.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace {

// Gives the body class for a critter's map letter, or an empty view for any other letter. The
// views point at string literals, so they can be stored freely.
std::string_view clase_de(char c) {
    switch (c) {
    case '1': return "pora";
    case '2': return "kai";
    case '3': return "mboimi";
    case '4': return "tatu";
    case '5': return "guyra";
    case 'g': return "jaguarete";
    case 'n': return "nandu";
    case 'y': return "jakare";
    default: return {};
    }
}

struct Poblacion {
    std::vector<std::string_view> bichos, jefes;
};

// The critters and bosses of the world with the most of them, at the default seed.
Poblacion la_mayor() {
    Poblacion mayor;
    // Worlds are numbered from 1, so the bound is inclusive.
    for (int n = 1; n <= senderos::Mundos::CANTIDAD; ++n) {
        const auto& registro = senderos::Mundos::registro(n);
        // Each world gets its own seed: world 3 is generated with 1970 + 303 = 2273.
        const auto sendero = senderos::Sendero::generar(registro.ancho, registro.alto, 1970 + 101 * n,
                                                        senderos::Sendero::opciones_de(registro));
        Poblacion p;
        for (const std::string& fila : sendero.filas)
            for (char c : fila) {
                // Critters and bosses are looked up separately for the same letter; the boss
                // look-up gives a null pointer when there is none. Duplicates are kept, since
                // every creature needs its own body.
                if (std::string_view clase = clase_de(c); !clase.empty()) p.bichos.push_back(clase);
                if (const auto* jefe = senderos::Grilla::jefe(c)) p.jefes.push_back(jefe->clase);
            }
        // Compares critters and bosses together. The strict comparison keeps the lower-numbered
        // world on a tie, and the empty starting value loses to any populated one.
        if (p.bichos.size() + p.jefes.size() > mayor.bichos.size() + mayor.jefes.size()) mayor = p;
    }
    return mayor;
}

void BM_CuerposDelMundoMasPoblado(benchmark::State& state) {
    // Generating the worlds is done once, outside the timed loop.
    const Poblacion p = la_mayor();
    using senderos::CuerposSendero;
    for (auto _ : state) {
        // A new root for each pass keeps bodies from piling up; its destruction at the end of the
        // pass is timed too.
        engine::Node3D raiz;
        for (std::string_view clase : p.bichos) {
            auto* malla = raiz.add<engine::Node3D>("Malla");
            CuerposSendero::bicho(clase, *malla);
            // The glints go on after the body, onto the same node that has just been filled.
            CuerposSendero::kit_bicho().poner_brillos(*malla);
        }
        for (std::string_view clase : p.jefes) {
            auto* malla = raiz.add<engine::Node3D>("Malla");
            CuerposSendero::jefe(clase, *malla);
            CuerposSendero::kit_jefe().poner_brillos(*malla);
        }
        benchmark::DoNotOptimize(raiz.child_count());
    }
    // These counters show how many bodies one pass builds, to read the time against.
    state.counters["bichos"] = double(p.bichos.size());
    state.counters["jefes"] = double(p.jefes.size());
}
BENCHMARK(BM_CuerposDelMundoMasPoblado)->Unit(benchmark::kMicrosecond);

} // namespace
