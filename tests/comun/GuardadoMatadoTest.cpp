// The real game, killed outright (SIGKILL) while it saves on every world
// load, one copy or two at once on one save file: every time, the file left
// behind is one whole save.
#include "comun/Guardado.h"
#include "engine/core/ConfigFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

using comun::Guardado;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
namespace fs = std::filesystem;

namespace {

// A running copy of the game; its standard output comes through `salida`
// when asked for, else it goes nowhere.
struct Copia {
    pid_t pid = -1;
    int salida = -1;
};

Copia lanzar(const fs::path& usuario, const fs::path& guion, bool leer_salida) {
    int tubo[2] = {-1, -1};
    if (leer_salida && ::pipe(tubo) != 0) return {};
    const std::string dir = usuario.string(), script = guion.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int destino = leer_salida ? tubo[1] : ::open("/dev/null", O_WRONLY);
        ::dup2(destino, STDOUT_FILENO);
        ::dup2(destino, STDERR_FILENO);
        if (leer_salida) ::close(tubo[0]);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(VELANDRO_BINARY, VELANDRO_BINARY, "--headless", "--mode", "sendero", "--frames", "100000", "--dt",
                "0.0166667", "--user-dir", dir.c_str(), "--input-script", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (leer_salida) ::close(tubo[1]);
    return {pid, leer_salida ? tubo[0] : -1};
}

// Whether the text is one whole save of the one profile, Ana, after a world load.
testing::AssertionResult es_entero(const fs::path& archivo) {
    const std::string texto = read_file(archivo);
    engine::ConfigFile leido;
    const engine::FileResult r = leido.parse(texto, archivo.string());
    const engine::ConfigValue* jugadores = leido.get("general", "jugadores");
    if (r.ok() && jugadores && *jugadores == engine::ConfigValue(engine::ConfigValue::List{"Ana"}) &&
        leido.get("jugador:Ana", "sendero_vidas") && leido.get("jugador:Ana", "sendero_avati"))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << r.error << "\n" << testing::PrintToString(texto);
}

// Reads the copy's output until it has printed `cuantas` world-load lines
// ("Mundo ..."), checking the save after each; false when it ended first.
// Every line the copy printed about a failed write is kept in `errores`.
bool esperar_cargas(const Copia& copia, int cuantas, const fs::path& archivo, std::vector<std::string>& errores) {
    std::string linea;
    char c;
    int vistas = 0;
    while (::read(copia.salida, &c, 1) == 1) {
        if (c != '\n') {
            linea += c;
            continue;
        }
        if (linea.find("save file") != std::string::npos) errores.push_back(linea);
        if (linea.rfind("Mundo ", 0) == 0) {
            EXPECT_TRUE(es_entero(archivo)) << "while the game runs";
            if (++vistas == cuantas) return true;
        }
        linea.clear();
    }
    return false;
}

void matar(Copia& copia) {
    ::kill(copia.pid, SIGKILL);
    int estado = 0;
    ::waitpid(copia.pid, &estado, 0);
    if (copia.salida >= 0) ::close(copia.salida);
}

// A script that loads world after world, 1 to 8 over and over.
std::string guion_de_cargas() {
    std::string s;
    for (int i = 0; i < 2000; ++i) {
        const std::string tecla = std::to_string(i % 8 + 1);
        s += std::to_string(i * 4 + 2) + " key " + tecla + " down\n";
        s += std::to_string(i * 4 + 3) + " key " + tecla + " up\n";
    }
    return s;
}

void matar_mientras_guarda(int copias) {
    constexpr int RONDAS = 30;
    TempDir carpeta;
    const fs::path usuario = carpeta / "usuario";
    const fs::path guion = carpeta / "guion.txt";
    write_file(guion, guion_de_cargas());
    fs::create_directories(usuario);
    const fs::path archivo = usuario / std::string(Guardado::ARCHIVO);
    write_file(archivo, "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n");

    for (int ronda = 0; ronda < RONDAS; ++ronda) {
        SCOPED_TRACE(ronda);
        std::vector<Copia> corriendo;
        for (int i = 0; i < copias; ++i) corriendo.push_back(lanzar(usuario, guion, i == 0));
        ASSERT_GT(corriendo[0].pid, 0);
        // Killed after a different number of world loads each round.
        std::vector<std::string> errores;
        const bool cargo = esperar_cargas(corriendo[0], 2 + ronda % 9, archivo, errores);
        for (Copia& c : corriendo) matar(c);
        ASSERT_TRUE(cargo) << "the game ended before it loaded its worlds";
        EXPECT_EQ(errores, std::vector<std::string>{});
        ASSERT_TRUE(es_entero(archivo)) << "after the kill";
    }
}

} // namespace

TEST(GuardadoMatado, OneCopyKilledWhileSavingLeavesAWholeSave) { matar_mientras_guarda(1); }

TEST(GuardadoMatado, TwoCopiesKilledWhileSavingLeaveAWholeSave) { matar_mientras_guarda(2); }
