// Recording a run with --record and playing the recording back with
// --input-script, through the real binary: the replay ends where the run
// did (the --report line: world, lives, avatí, the player's position), also
// when the run's frames lasted different times, as a window's do.
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A lane south from the entrance: an avatí, a sprout, a honeycomb overhead,
// open floor, then a small arena.
constexpr const char* CARRIL = R"({"mundos": [{"mundo": 1, "espina": 9, "entrada": [2, 1], "arena": [1, 10, 3, 12],
  "filas": ["#####", "##E##", "##o##", "##!##", "##?##", "##.##", "##.##", "##.##", "##.##", "##.##",
            "#...#", "#...#", "#...#", "#####"]}]})";

// Walks down the lane, jumping on the way.
constexpr const char* PASEO = "1 press adelante\n20 press saltar\n26 release saltar\n50 press saltar\n56 release saltar\n"
                              "70 release adelante\n";

struct Grabacion : testing::Test {
    TempDir dir;
    int corridas = 0;

    void SetUp() override {
        fs::create_directories(dir / "datos" / "rivera" / "datos");
        fs::create_directories(dir / "datos" / "senderos" / "datos");
        testing_support::write_file(dir / "datos" / "senderos" / "datos" / "senderos.json", CARRIL);
    }

    fs::path escribir(const std::string& nombre, const std::string& texto) {
        testing_support::write_file(dir / nombre, texto);
        return dir / nombre;
    }

    // Each run starts from a fresh save, as the recorded one did.
    testing_support::GameRun jugar(const std::string& args, const std::string& env = "") {
        const fs::path usuario = dir / ("usuario" + std::to_string(++corridas));
        return testing_support::run_game("--mode sendero --world 1 --report --data-dir " + (dir / "datos").string() +
                                             " --user-dir " + usuario.string() + " " + args,
                                         env);
    }
};

// The --report line: the last line that parses as JSON.
nlohmann::json informe(const testing_support::GameRun& r) {
    std::istringstream lineas(r.output);
    nlohmann::json ultimo;
    for (std::string l; std::getline(lineas, l);)
        if (!l.empty() && l[0] == '{') {
            auto j = nlohmann::json::parse(l, nullptr, false);
            if (!j.is_discarded()) ultimo = j;
        }
    return ultimo;
}

} // namespace

TEST_F(Grabacion, TheReportSaysWhereTheRunLeftThePlayer) {
    const auto quieto = jugar("--headless --frames 90");
    ASSERT_EQ(quieto.code, 0) << quieto.output;
    const auto paseo = jugar("--headless --input-script " + escribir("paseo.txt", std::string(PASEO) + "90 quit\n").string());
    ASSERT_EQ(paseo.code, 0) << paseo.output;
    const nlohmann::json a = informe(quieto), b = informe(paseo);
    ASSERT_TRUE(a.contains("jugador") && a["jugador"].is_array()) << quieto.output;
    EXPECT_EQ(a["pantalla"], "senderos/mundo");
    EXPECT_EQ(a["mundo"], 1);
    EXPECT_EQ(a["vidas"], 3);
    EXPECT_EQ(a["avati"], 0);
    // The walk took the lane's avatí and carried him south (+z) down the lane.
    EXPECT_GE(b["avati"].get<int>(), 1) << paseo.output;
    EXPECT_GT(b["jugador"][2].get<double>(), a["jugador"][2].get<double>() + 2.0) << paseo.output;
}

TEST_F(Grabacion, AReplayEndsWhereTheRecordedRunDid) {
    const fs::path grabado = dir / "grabado.txt";
    const auto original = jugar("--headless --frames 90 --input-script " + escribir("paseo.txt", PASEO).string() +
                                " --record " + grabado.string());
    ASSERT_EQ(original.code, 0) << original.output;
    const std::string texto = testing_support::read_file(grabado);
    // The seed drawn for the run, every frame's time, the events, the end.
    EXPECT_NE(texto.find("\n0 seed "), std::string::npos) << texto;
    EXPECT_NE(texto.find("\n90 dt "), std::string::npos) << texto;
    EXPECT_NE(texto.find("\n20 press saltar"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\n90 quit\n"), std::string::npos) << texto;

    // No frame limit: the recording ends the replay itself.
    const auto replay = jugar("--headless --input-script " + grabado.string());
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_GE(informe(original)["avati"].get<int>(), 1) << original.output;
    EXPECT_EQ(informe(replay), informe(original)) << original.output << replay.output;
}

TEST_F(Grabacion, TheRecordedFrameTimesDriveTheReplaysClock) {
    // A run whose frames last unevenly, as in a window: a script gives them.
    std::string desigual = PASEO;
    const char* tiempos[] = {"0.05", "0.004", "0.0123", "0.03"};
    for (int f = 1; f <= 90; ++f) desigual += std::to_string(f) + " dt " + tiempos[f % 4] + "\n";
    const fs::path grabado = dir / "grabado.txt";
    const auto original = jugar("--headless --frames 90 --input-script " + escribir("desigual.txt", desigual).string() +
                                " --record " + grabado.string());
    ASSERT_EQ(original.code, 0) << original.output;

    // Replayed at another fixed step, the recorded times still rule.
    const auto replay = jugar("--headless --dt 0.0166667 --input-script " + grabado.string());
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(informe(replay), informe(original)) << original.output << replay.output;

    // The same events at even frames end elsewhere: the times were what mattered.
    std::istringstream lineas(testing_support::read_file(grabado));
    std::string sin_tiempos;
    for (std::string l; std::getline(lineas, l);)
        if (l.find(" dt ") == std::string::npos) sin_tiempos += l + "\n";
    const auto parejo = jugar("--headless --input-script " + escribir("parejo.txt", sin_tiempos).string());
    ASSERT_EQ(parejo.code, 0) << parejo.output;
    EXPECT_NE(informe(parejo)["jugador"], informe(original)["jugador"]);
}

TEST_F(Grabacion, ARunInAWindowReplaysHeadless) {
    const fs::path grabado = dir / "grabado.txt";
    // The window's frames last what the wall clock says: never the same twice.
    const auto original = jugar("--frames 90 --window-size 640x360 --input-script " + escribir("paseo.txt", PASEO).string() +
                                    " --record " + grabado.string(),
                                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    if (original.code != 0 && original.output.find("OpenGL") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL here: " << original.output;
    }
    ASSERT_EQ(original.code, 0) << original.output;
    const auto replay = jugar("--headless --window-size 640x360 --input-script " + grabado.string());
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(informe(replay), informe(original)) << original.output << replay.output;
}
