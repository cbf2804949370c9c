// The riverbank screen in the real game binary, headless.
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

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

// A data folder whose level file is missing, or holds this text.
struct CasoArchivo {
    const char* texto;  // null: no file
    const char* dice;
};

TEST(RiveraBinary, WithoutAGoodLevelFileTheRunStopsNamingIt) {
    for (const CasoArchivo& caso : {CasoArchivo{nullptr, "Falta rivera/datos/niveles.json"},
                                    CasoArchivo{"{\"mundos\": [", "niveles.json"}}) {
        testing_support::TempDir dir;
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
