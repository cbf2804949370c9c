// The autopilot in the real game binary, headless: it finishes the game's
// worlds by the player's own actions, and fails a world that cannot be
// finished, naming the world, the place and what stopped it.
#include "comun/Reglas.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

testing_support::GameRun correr(const std::string& args) {
    return testing_support::run_game(args, "SDL_AUDIODRIVER=dummy");
}

// The report's last line as JSON.
nlohmann::json informe(const std::string& salida) {
    const size_t fin = salida.rfind('}');
    const size_t inicio = salida.rfind("{\"", fin);
    if (fin == std::string::npos || inicio == std::string::npos) return {};
    return nlohmann::json::parse(salida.substr(inicio, fin - inicio + 1), nullptr, false);
}

struct Recorrido {
    const char* modo;
    int mundo;
    int semilla;  // the trail's; 0 for the riverbank
};
void PrintTo(const Recorrido& r, std::ostream* os) { *os << r.modo << " " << r.mundo << " " << r.semilla; }

struct Autopiloto : ::testing::TestWithParam<Recorrido> {};

// A world finished: through its portal, the report showing the next world
// and its boss; the last one by meeting Kerana, whose ending runs to its
// closing message, with no boss left.
TEST_P(Autopiloto, FinishesTheWorld) {
    const Recorrido& r = GetParam();
    testing_support::TempDir dir;
    std::string args = std::string("--headless --dt 0.0166667 --seed 5 --autopilot --report --frames 40000 --mode ") +
                       r.modo + " --world " + std::to_string(r.mundo) + " --user-dir " + dir.path().string();
    if (r.semilla) args += " --semilla " + std::to_string(r.semilla);
    const testing_support::GameRun run = correr(args);
    ASSERT_EQ(run.code, 0) << run.output;
    const bool ultimo = r.mundo == comun::Reglas::MUNDOS;
    const std::string hecho = std::string("Autopiloto: ") + r.modo + " mundo " + std::to_string(r.mundo) +
                              (ultimo ? " terminado: Kerana" : " terminado por el portal");
    EXPECT_NE(run.output.find(hecho), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("FALLA"), std::string::npos) << run.output;
    const nlohmann::json j = informe(run.output);
    ASSERT_TRUE(j.is_object()) << run.output;
    EXPECT_EQ(j["terminados"], nlohmann::json::array({r.mundo})) << run.output;
    if (ultimo) {
        EXPECT_EQ(j.value("mundo", 0), r.mundo) << run.output;
        EXPECT_TRUE(j.value("final_alcanzado", false)) << run.output;
        EXPECT_EQ(j.value("jefes_vivos", -1), 0) << run.output;
    } else {
        EXPECT_EQ(j.value("mundo", 0), r.mundo + 1) << run.output;
        EXPECT_EQ(j.value("jefes_vivos", -1), 1) << "the next world's boss: " << run.output;
    }
}

// Every trail world on the default seed and two more.
std::vector<Recorrido> senderos_de_prueba() {
    std::vector<Recorrido> lista;
    for (int semilla : {1970, 7, 2027})
        for (int mundo = 1; mundo <= comun::Reglas::MUNDOS; ++mundo) lista.push_back({"sendero", mundo, semilla});
    return lista;
}

std::string nombre(const ::testing::TestParamInfo<Recorrido>& info) {
    std::string n = info.param.modo;
    for (int numero : {info.param.mundo, info.param.semilla}) {
        if (numero == 0) continue;
        n.push_back('_');
        n.append(std::to_string(numero));
    }
    return n;
}

INSTANTIATE_TEST_SUITE_P(Rivera, Autopiloto,
                         ::testing::Values(Recorrido{"rivera", 1, 0}, Recorrido{"rivera", 2, 0},
                                           Recorrido{"rivera", 3, 0}, Recorrido{"rivera", 4, 0},
                                           Recorrido{"rivera", 5, 0}, Recorrido{"rivera", 6, 0},
                                           Recorrido{"rivera", 7, 0}),
                         nombre);
INSTANTIATE_TEST_SUITE_P(Sendero, Autopiloto, ::testing::ValuesIn(senderos_de_prueba()), nombre);

TEST(AutopilotoSinSalida, AGapTooWideFailsTheWorldNamingItAndThePlace) {
    // Eight levels alike: the bank, then twelve columns of river no jump
    // clears, then a pennant (where the boss's span begins) and the boss,
    // beyond the reach of lightning from this side.
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "rivera" / "datos");
    std::filesystem::create_directories(dir.path() / "senderos" / "datos");
    const int ancho = 60;
    nlohmann::json filas = nlohmann::json::array();
    for (int r = 0; r < 8; ++r) {
        std::string fila(ancho, '.');
        if (r == 7) {
            fila[38] = 'C';
            fila[48] = 'T';
        }
        filas.push_back(fila);
    }
    std::string suelo(ancho, '#');
    suelo.replace(20, 12, std::string(12, '.'));
    filas.push_back(suelo);
    filas.push_back(suelo);
    nlohmann::json nivel = {{"nombre", "Prueba · Sin salida"}, {"subtitulo", "un río muy ancho"},
                            {"jefe", "Teju Jagua"}, {"ancho", ancho}, {"filas", filas}};
    nlohmann::json mundos = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) mundos.push_back(nivel);
    std::ofstream(dir.path() / "rivera" / "datos" / "niveles.json") << nlohmann::json{{"mundos", mundos}}.dump();

    const testing_support::GameRun run =
        correr("--headless --dt 0.0166667 --seed 5 --autopilot --report --frames 40000 --mode rivera --data-dir " +
               dir.path().string() + " --user-dir " + dir.path().string());
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("Autopiloto: FALLA rivera mundo 1 "), std::string::npos) << run.output;
    // Where: the brink of the river at column 20, the farthest it got, and what it could not do there.
    EXPECT_NE(run.output.find("no encuentra cómo pasar lo que hay en x=20."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("lo más lejos que llegó: x=19."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("(columna 19)"), std::string::npos) << run.output;
    const nlohmann::json j = informe(run.output);
    ASSERT_TRUE(j.is_object()) << run.output;
    EXPECT_EQ(j.value("mundo", 0), 1);
    EXPECT_EQ(j.value("jefes_vivos", 0), 1);
    EXPECT_EQ(j["terminados"], nlohmann::json::array());
}

TEST(AutopilotoSinSalida, ABossWalledOffFailsTheTrailWorldNamingItAndThePlace) {
    // A trail given through the data file: a lane from the entrance that
    // winds east and back west, and the arena with its boss below it behind
    // a wall, no dry way leading in.
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "senderos" / "datos");
    std::filesystem::create_directories(dir.path() / "rivera" / "datos");
    std::ofstream(dir.path() / "senderos" / "datos" / "senderos.json") << R"({"mundos": [{"mundo": 1, "espina": 12,
      "entrada": [2, 1], "arena": [1, 6, 3, 8],
      "filas": ["#########", "##E.o...#", "#######.#", "#.......#", "#.#######", "#########",
                "#BBB#####", "#BTB#####", "#BBB#####", "#########"]}]})";

    const testing_support::GameRun run =
        correr("--headless --dt 0.0166667 --seed 5 --autopilot --report --frames 40000 --mode sendero --data-dir " +
               dir.path().string() + " --user-dir " + dir.path().string());
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("Autopiloto: FALLA sendero mundo 1 "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dejó de avanzar, en x="), std::string::npos) << run.output;
    // Where he stands, and what he could not do: the boss's cell, with no way to it.
    EXPECT_NE(run.output.find("(celda 2,1)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("lo que no pudo: no hay camino por tierra de la celda 2,1 a la meta en la celda 2,7"),
              std::string::npos)
        << run.output;
    const nlohmann::json j = informe(run.output);
    ASSERT_TRUE(j.is_object()) << run.output;
    EXPECT_EQ(j.value("jefes_vivos", 0), 1);
    EXPECT_EQ(j["terminados"], nlohmann::json::array());
}

} // namespace
