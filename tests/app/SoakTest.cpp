// Soaks the real game in random input: every world of both modes,
// each run a different random script of every kind of event. A short run goes
// with the tests; a long one is the same test with a time to fill:
//   VELANDRO_SOAK_SECONDS=1800 build-asan/velandro_tests --gtest_filter=Soak.*
// It reports the runs, the frames run and the peak memory of the runs, and,
// so that growth shows, memory over time twice: a line per round of the
// eight worlds with each run's peak, and at the end what a run holds at each
// twelfth of its frames, averaged over every run.
#include "tests/support/EntradaAlAzar.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int MUNDOS = 8;
constexpr int MUESTRAS = 12;

// The frames a run reports in its --stats line.
long cuadros_de(const std::string& salida) {
    const size_t at = salida.rfind("{\"frames\":");
    return at == std::string::npos ? -1 : std::atol(salida.c_str() + at + 10);
}

// What no healthy run prints.
bool algo_fallo(const std::string& salida) {
    for (const char* mal : {"error:", "runtime error", "AddressSanitizer", "LeakSanitizer", "Segmentation"})
        if (salida.find(mal) != std::string::npos) return true;
    return false;
}

struct Memoria {
    long long cuadro = 0;
    long long rss_kib = 0;
    long long pico_kib = 0;
};

// The run's --memory-every lines, in order.
std::vector<Memoria> memoria_de(const std::string& salida) {
    std::vector<Memoria> serie;
    for (size_t at = salida.find("memory frame="); at != std::string::npos; at = salida.find("memory frame=", at + 1)) {
        Memoria m;
        if (std::sscanf(salida.c_str() + at, "memory frame=%lld rss_kib=%lld peak_kib=%lld", &m.cuadro, &m.rss_kib,
                        &m.pico_kib) == 3)
            serie.push_back(m);
    }
    return serie;
}

double minutos_desde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count() / 60.0;
}

} // namespace

TEST(Soak, RandomInputAcrossEveryWorldRunsCleanly) {
    const char* segundos = std::getenv("VELANDRO_SOAK_SECONDS");
    const double tiempo = segundos ? std::atof(segundos) : 0.0;
    const int cuadros = tiempo > 0 ? 6000 : 360;
    const int cada = cuadros / MUESTRAS;
    const auto inicio = std::chrono::steady_clock::now();
    const auto fin = inicio + std::chrono::duration<double>(tiempo);
    testing_support::TempDir dir;
    long total = 0;
    int corridas = 0;
    uint32_t semilla = 1;
    long long pico = 0;
    // What a run holds at each sample, summed over the runs that got there.
    std::array<long long, MUESTRAS> rss_sumado{};
    std::array<int, MUESTRAS> rss_corridas{};
    std::vector<std::array<long long, 2 * MUNDOS>> picos_por_ronda;
    do {
        std::array<long long, 2 * MUNDOS> picos{};
        for (const char* modo : {"sendero", "rivera"}) {
            const size_t primero = std::string_view(modo) == "sendero" ? 0 : MUNDOS;
            for (int mundo = 1; mundo <= MUNDOS; ++mundo, ++semilla) {
                const std::string guion = (dir.path() / "azar.txt").string();
                std::ofstream(guion) << testing_support::entrada_al_azar(semilla, cuadros);
                const std::string usuario = (dir.path() / "usuario").string() + std::to_string(semilla);
                const std::string donde = std::string(modo) + " world " + std::to_string(mundo) + ", seed " +
                                          std::to_string(semilla) + ":\n";
                const testing_support::GameRun r = testing_support::run_game(
                    std::string("--headless --mode ") + modo + " --world " + std::to_string(mundo) + " --frames " +
                        std::to_string(cuadros) + " --dt 0.0166667 --stats --memory-every " + std::to_string(cada) +
                        " --user-dir " + usuario + " --input-script " + guion,
                    "SDL_AUDIODRIVER=dummy");
                const long hechos = cuadros_de(r.output);
                ASSERT_EQ(r.code, 0) << donde << r.output;
                ASSERT_FALSE(algo_fallo(r.output)) << donde << r.output;
                // A run may leave early through the game's own menus; it never runs past its frames.
                ASSERT_GT(hechos, 0) << r.output;
                ASSERT_LE(hechos, cuadros) << r.output;
                const std::vector<Memoria> serie = memoria_de(r.output);
                ASSERT_FALSE(serie.empty()) << "no memory lines:\n" << r.output;
                for (const Memoria& m : serie) {
                    const long long muestra = m.cuadro / cada - 1;
                    if (m.cuadro % cada != 0 || muestra < 0 || muestra >= MUESTRAS) continue;
                    rss_sumado[size_t(muestra)] += m.rss_kib;
                    ++rss_corridas[size_t(muestra)];
                }
                picos[primero + size_t(mundo - 1)] = serie.back().pico_kib;
                pico = std::max(pico, serie.back().pico_kib);
                total += hechos;
                ++corridas;
            }
        }
        picos_por_ronda.push_back(picos);
        std::printf("soak: %.1f min, round %zu, peak KiB of trail worlds 1-8, then riverbank 1-8:", minutos_desde(inicio), picos_por_ronda.size());
        for (long long p : picos) std::printf(" %lld", p);
        std::printf("\n");
        std::fflush(stdout);
    } while (std::chrono::steady_clock::now() < fin);

    std::printf("soak: %d runs, %ld frames, peak memory of a run %lld KiB\n", corridas, total, pico);
    std::printf("soak: a run's RSS by frame (KiB, mean over the runs):");
    for (int i = 0; i < MUESTRAS; ++i)
        if (rss_corridas[size_t(i)] > 0)
            std::printf(" %d:%lld", (i + 1) * cada, rss_sumado[size_t(i)] / rss_corridas[size_t(i)]);
    std::printf("\n");
    RecordProperty("frames", int(total));
    RecordProperty("peak_kib", int(pico));
}
