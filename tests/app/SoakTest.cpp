// Soaks the real game in random input: every world of both modes,
// each run a different random script of every kind of event. A short run goes
// with the tests; a long one is the same test with a time to fill:
//   VELANDRO_SOAK_SECONDS=1800 build-asan/velandro_tests --gtest_filter=Soak.*
// It reports the runs, the frames run, and the peak memory of the runs.
#include "tests/support/EntradaAlAzar.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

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

} // namespace

TEST(Soak, RandomInputAcrossEveryWorldRunsCleanly) {
    const char* segundos = std::getenv("VELANDRO_SOAK_SECONDS");
    const double tiempo = segundos ? std::atof(segundos) : 0.0;
    const int cuadros = tiempo > 0 ? 6000 : 360;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(tiempo);
    testing_support::TempDir dir;
    long total = 0;
    int corridas = 0;
    uint32_t semilla = 1;
    do {
        for (const char* modo : {"sendero", "rivera"}) {
            for (int mundo = 1; mundo <= 8; ++mundo, ++semilla) {
                const std::string guion = (dir.path() / "azar.txt").string();
                std::ofstream(guion) << testing_support::entrada_al_azar(semilla, cuadros);
                const std::string usuario = (dir.path() / "usuario").string() + std::to_string(semilla);
                const std::string donde = std::string(modo) + " world " + std::to_string(mundo) + ", seed " +
                                          std::to_string(semilla) + ":\n";
                const testing_support::GameRun r = testing_support::run_game(
                    std::string("--headless --mode ") + modo + " --world " + std::to_string(mundo) + " --frames " +
                        std::to_string(cuadros) + " --dt 0.0166667 --stats --user-dir " + usuario +
                        " --input-script " + guion,
                    "SDL_AUDIODRIVER=dummy");
                const long hechos = cuadros_de(r.output);
                ASSERT_EQ(r.code, 0) << donde << r.output;
                ASSERT_FALSE(algo_fallo(r.output)) << donde << r.output;
                // A run may leave early through the game's own menus; it never runs past its frames.
                ASSERT_GT(hechos, 0) << r.output;
                ASSERT_LE(hechos, cuadros) << r.output;
                total += hechos;
                ++corridas;
            }
        }
    } while (std::chrono::steady_clock::now() < fin);
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    std::printf("soak: %d runs, %ld frames, peak memory of a run %ld KiB\n", corridas, total, long(uso.ru_maxrss));
    RecordProperty("frames", int(total));
    RecordProperty("peak_kib", int(uso.ru_maxrss));
}
