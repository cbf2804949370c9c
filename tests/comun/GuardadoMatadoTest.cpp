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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>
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

// The game on the trail, saving into `usuario`, with `guion` for input when given.
Copia lanzar(const fs::path& usuario, const fs::path& guion, bool leer_salida, const char* cuadros = "100000") {
    int tubo[2] = {-1, -1};
    if (leer_salida && ::pipe(tubo) != 0) return {};
    std::vector<std::string> args = {VELANDRO_BINARY, "--headless", "--mode", "sendero", "--frames", cuadros,
                                     "--dt", "0.0166667", "--user-dir", usuario.string()};
    if (!guion.empty()) args.insert(args.end(), {"--input-script", guion.string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int destino = leer_salida ? tubo[1] : ::open("/dev/null", O_WRONLY);
        ::dup2(destino, STDOUT_FILENO);
        ::dup2(destino, STDERR_FILENO);
        if (leer_salida) ::close(tubo[0]);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execv(VELANDRO_BINARY, argv.data());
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
// Every error the copy printed about the save file (a failed write) is kept in `errores`.
bool esperar_cargas(const Copia& copia, int cuantas, const fs::path& archivo, std::vector<std::string>& errores) {
    std::string linea;
    char c;
    int vistas = 0;
    while (::read(copia.salida, &c, 1) == 1) {
        if (c != '\n') {
            linea += c;
            continue;
        }
        if (linea.rfind("error:", 0) == 0 && linea.find("save file") != std::string::npos) errores.push_back(linea);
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

namespace {

// A save with one line that cannot be read: Ana is kept, and the file is set
// aside at the first save, which comes with the first world's load.
const std::string DANADO = "[general]\n\njugadores=[\"Ana\"]\nactual=\"Ana\"\n\nesto no se lee\n";

std::vector<fs::path> con_marca(const fs::path& carpeta, const std::string& marca) {
    std::vector<fs::path> hallados;
    for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().filename().string().find(marca) != std::string::npos) hallados.push_back(e.path());
    return hallados;
}

using Reloj = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

// Copies side by side, each in a folder of its own holding the damaged save.
struct Carril {
    fs::path usuario, archivo;
    Copia copia;
    Reloj::time_point inicio;
};

void lanzar_todos(std::vector<Carril>& carriles) {
    for (Carril& c : carriles) {
        write_file(c.archivo, DANADO);
        c.inicio = Reloj::now();
        c.copia = lanzar(c.usuario, {}, false);
    }
}

// Whether the copy in this lane has written its first save.
bool guardo(const Carril& c) { return read_file(c.archivo) != DANADO; }

// How long after their start copies running side by side have written their
// first save, at the most.
Micros hasta_el_primer_guardado(std::vector<Carril>& carriles) {
    Micros mayor{0};
    lanzar_todos(carriles);
    for (Carril& c : carriles) {
        while (!guardo(c)) std::this_thread::sleep_for(Micros(100));
        mayor = std::max(mayor, std::chrono::duration_cast<Micros>(Reloj::now() - c.inicio));
    }
    for (Carril& c : carriles) {
        matar(c.copia);
        for (const fs::path& p : con_marca(c.usuario, ".ilegible")) fs::remove(p);
    }
    return mayor;
}

} // namespace

// The first save after a damaged file was read, killed at random moments
// around it: every time the folder holds a whole save, the damaged one as it
// was or the new one with the damaged one kept aside; and once a copy has
// started and ended cleanly, no temporary is left.
TEST(GuardadoMatado, TheFirstSaveAfterAnUnreadableFileKilledAnywhereLeavesASave) {
    constexpr int RONDAS = 300;
    constexpr int CARRILES = 4;  // rounds run four at a time, to keep the test short
    TempDir carpeta;
    // One lane more, the watcher: killed once its save is written, it tells
    // how long saves take on the machine as it is now (a shared one is
    // slower one minute than the next), and the random kills follow.
    std::vector<Carril> carriles(CARRILES + 1);
    for (size_t i = 0; i < carriles.size(); ++i) {
        carriles[i].usuario = carpeta / ("usuario" + std::to_string(i));
        fs::create_directories(carriles[i].usuario);
        carriles[i].archivo = carriles[i].usuario / std::string(Guardado::ARCHIVO);
    }
    Carril& vigia = carriles.back();
    Micros hasta = hasta_el_primer_guardado(carriles);

    // Kills spread from well before the first save to just after it.
    std::mt19937 azar(20270103);
    long long menor_espera = hasta.count(), mayor_espera = 0;
    int intacto = 0, apartado_sin_reemplazar = 0, nuevo = 0, temporales = 0;
    for (int ronda = 0; ronda < RONDAS; ronda += CARRILES) {
        SCOPED_TRACE(ronda);
        std::uniform_int_distribution<long long> espera(hasta.count() / 3, hasta.count() * 11 / 10);
        lanzar_todos(carriles);
        std::vector<std::pair<Reloj::time_point, Carril*>> muertes;
        for (int i = 0; i < CARRILES; ++i) {
            const long long us = espera(azar);
            menor_espera = std::min(menor_espera, us);
            mayor_espera = std::max(mayor_espera, us);
            muertes.push_back({carriles[i].inicio + Micros(us), &carriles[i]});
        }
        std::sort(muertes.begin(), muertes.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::optional<Micros> visto;
        const auto mirar_vigia = [&] {
            if (!visto && guardo(vigia)) visto = std::chrono::duration_cast<Micros>(Reloj::now() - vigia.inicio);
        };
        for (auto& [cuando, c] : muertes) {
            while (Reloj::now() < cuando) {
                mirar_vigia();
                std::this_thread::sleep_for(Micros(100));
            }
            matar(c->copia);
        }
        // However slow the machine is, the watcher saves or ends; only an end
        // without a save is a fault, and its status says how it ended.
        int estado_vigia = 0;
        bool vigia_termino = false;
        while (!visto && !vigia_termino) {
            mirar_vigia();
            if (!visto) vigia_termino = ::waitpid(vigia.copia.pid, &estado_vigia, WNOHANG) == vigia.copia.pid;
            std::this_thread::sleep_for(Micros(100));
        }
        if (vigia_termino) mirar_vigia();
        else matar(vigia.copia);
        ASSERT_TRUE(visto) << "the watcher ended without saving, "
                           << (WIFEXITED(estado_vigia) ? "exit status " + std::to_string(WEXITSTATUS(estado_vigia))
                                                       : "signal " + std::to_string(WTERMSIG(estado_vigia)));
        hasta = *visto;

        for (Carril& c : carriles) {
            ASSERT_GT(c.copia.pid, 0);
            ASSERT_TRUE(fs::exists(c.archivo)) << "no save at all";
            const std::vector<fs::path> apartados = con_marca(c.usuario, ".ilegible");
            if (read_file(c.archivo) == DANADO) {
                if (&c != &vigia) ++(apartados.empty() ? intacto : apartado_sin_reemplazar);
            } else {
                ASSERT_TRUE(es_entero(c.archivo));
                ASSERT_EQ(apartados.size(), 1u);
                EXPECT_EQ(read_file(apartados[0]), DANADO);
                if (&c != &vigia) ++nuevo;
            }
            for (const fs::path& p : apartados) fs::remove(p);
            temporales += int(con_marca(c.usuario, ".tmp-").size());  // left for the next start to clear
        }
    }
    std::printf("[          ] %d rounds, kills %lld to %lld us after the start: %d before the first save, "
                "%d with the damaged file kept aside and not yet replaced, %d after; %d temporaries left by kills\n",
                RONDAS, menor_espera, mayor_espera, intacto, apartado_sin_reemplazar, nuevo, temporales);
    // The rounds reached both sides of the save.
    EXPECT_GT(intacto + apartado_sin_reemplazar, 0);
    EXPECT_GT(nuevo, 0);

    // A clean start, and nothing but the save is left.
    const Carril& c = carriles[0];
    write_file(c.archivo.string() + ".tmp-AbCdEf12", "[general]\n\njugad");  // as a kill mid-write left one before
    Copia limpia = lanzar(c.usuario, {}, false, "5");
    int estado = 0;
    ::waitpid(limpia.pid, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_EQ(con_marca(c.usuario, ".tmp-"), std::vector<fs::path>{});
    EXPECT_TRUE(es_entero(c.archivo));
}
