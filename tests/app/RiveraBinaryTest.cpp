// The riverbank screen in the real game binary, headless.
#include "rivera/guiones/ArchivoNiveles.h"
#include "rivera/guiones/Casillas.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the game in riverbank mode and checks its exit code and printed output, with SDL's dummy
// driver standing in for a sound device. Two tests ask for a report: one looks for fragments of
// its text, the other parses it and compares the critter count with one taken from the level file
// itself. The last test points the game at data folders without a usable level file and expects it
// to stop before it announces a world.
testing_support::GameRun correr(const std::string& args) {
    return testing_support::run_game(args, "SDL_AUDIODRIVER=dummy");
}

TEST(RiveraBinary, ModeRiveraOpensTheRiverbankScreenAtTheWorldAsked) {
    testing_support::TempDir dir;
    const std::string guion = (dir.path() / "correr.txt").string();
    std::ofstream(guion) << "30 press rivera_derecha\n";
    const testing_support::GameRun r = correr("--headless --mode rivera --world 3 --frames 120 --dt 0.0166667 --report"
                                              " --input-script " + guion + " --user-dir " + dir.path().string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Mundo 3 · "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"pantalla\":\"rivera/mundo\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"mundo\":3"), std::string::npos) << r.output;
}

// The report's last line as JSON.
nlohmann::json informe(const std::string& salida) {
    // Searches backwards, first for the last closing brace, then for the nearest {" before it.
    // With the output x {"a":1} these are positions 8 and 2, so 7 characters are cut out. This
    // relies on the report holding no nested object with keys, since the search would stop at the
    // inner one.
    const size_t fin = salida.rfind('}');
    const size_t inicio = salida.rfind("{\"", fin);
    // The empty return is a JSON null, which fails the caller's is_object check.
    if (fin == std::string::npos || inicio == std::string::npos) return {};
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object either.
    return nlohmann::json::parse(salida.substr(inicio, fin - inicio + 1), nullptr, false);
}

TEST(RiveraBinary, TheReportCountsTheLevelsCreaturesAndNothingFinishedYet) {
    testing_support::TempDir dir;
    const testing_support::GameRun r =
        correr("--headless --mode rivera --world 2 --frames 30 --report --user-dir " + dir.path().string());
    ASSERT_EQ(r.code, 0) << r.output;
    // Every critter tile of the game's level 2; none has woken this near the entry.
    const rivera::ArchivoNiveles::Lectura lectura = rivera::ArchivoNiveles::leer(VELANDRO_SOURCE_DIR);
    ASSERT_TRUE(lectura.ok()) << lectura.error;
    int bichos = 0;
    // Worlds count from 1 and the vector from 0, so index 1 is world 2, the number also passed to
    // the tile check.
    for (const std::string& fila : lectura.niveles[1].filas)
        for (char c : fila) bichos += rivera::Casillas::bicho(c, 2) ? 1 : 0;
    // Without this, a level with no critters would let a report of 0 pass unnoticed.
    ASSERT_GT(bichos, 0);
    const nlohmann::json j = informe(r.output);
    ASSERT_TRUE(j.is_object()) << r.output;
    // Each fallback differs from the expected value, so a key absent from the report fails here
    // and in the three checks below.
    EXPECT_EQ(j.value("bichos_vivos", -1), bichos);
    EXPECT_EQ(j.value("jefes_vivos", -1), 1);
    EXPECT_EQ(j.value("portal_abierto", true), false);
    EXPECT_EQ(j.value("final_alcanzado", true), false);
    EXPECT_EQ(j["terminados"], nlohmann::json::array());
}

// A data folder whose level file is missing, or holds this text.
struct CasoArchivo {
    const char* texto;  // null: no file
    const char* dice;
};

TEST(RiveraBinary, WithoutAGoodLevelFileTheRunStopsNamingIt) {
    // The first case writes no file at all; the second writes JSON cut off inside an array, where
    // only the file's name is expected in the message.
    for (const CasoArchivo& caso : {CasoArchivo{nullptr, "Falta rivera/datos/niveles.json"},
                                    CasoArchivo{"{\"mundos\": [", "niveles.json"}}) {
        testing_support::TempDir dir;
        // An ofstream does not create folders, so this one must exist before the level file is
        // written.
        std::filesystem::create_directories(dir.path() / "rivera" / "datos");
        std::filesystem::create_directories(dir.path() / "senderos" / "datos");
        if (caso.texto) std::ofstream(dir.path() / "rivera" / "datos" / "niveles.json") << caso.texto;
        const testing_support::GameRun r = correr("--headless --mode rivera --frames 30 --data-dir " +
                                                  dir.path().string() + " --user-dir " + dir.path().string());
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(caso.dice), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Mundo 1 · "), std::string::npos) << "no level was built: " << r.output;
    }
}

} // namespace
