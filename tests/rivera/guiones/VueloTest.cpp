#include "rivera/guiones/Vuelo.h"

#include "comun/Acciones.h"
#include "rivera/guiones/ArchivoNiveles.h"
#include "rivera/guiones/Casillas.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using rivera::Nivel;
using rivera::Vuelo;

namespace {

// Where the feet stand on the ground: a skin above its top at 2.
const double PISO = 2.0 + Vuelo::piel();

// Flat ground two thick, its top at height 2, a thorn at column 30 and a
// ceiling over columns 40 to 42 at height 5.
Nivel llano() {
    Nivel n;
    n.ancho = 60;
    n.filas.assign(12, std::string(60, '.'));
    n.filas[10] = n.filas[11] = std::string(60, '#');
    n.filas[9][30] = '^';
    for (int c = 40; c <= 42; ++c) n.filas[6][size_t(c)] = '#';
    return n;
}

struct Altura final : Vuelo::Testigo {
    double y_max = -1e9;
    int techos = 0;
    void paso(double, double y) override { y_max = std::max(y_max, y); }
    void techo(double, double) override { ++techos; }
};

} // namespace

// Take-off 24.67 under gravity 66 while the jump is held and rising, 100
// otherwise, one step of 1/60 at a time: held, the feet rise 4.407 and come
// down after 40 steps; tapped, 2.976 after 30.
TEST(Vuelo, UnSaltoSostenidoYUnoTocado) {
    const Nivel n = llano();
    const Vuelo vuelo(n);
    struct Caso { int sostener; double sube; int pasos; };
    for (const Caso& c : {Caso{1000, 4.4073, 40}, Caso{1, 2.9758, 30}}) {
        Altura altura;
        Vuelo::Plan plan;
        plan.sostener = c.sostener;
        const auto r = vuelo.volar(10.5, PISO, plan, &altura);
        EXPECT_EQ(r.fin, Vuelo::Fin::Parado);
        EXPECT_NEAR(altura.y_max - PISO, c.sube, 1e-3) << c.sostener;
        EXPECT_EQ(r.pasos, c.pasos) << c.sostener;
        EXPECT_NEAR(r.x, 10.5, 1e-9);
    }
}

TEST(Vuelo, CorriendoLlegaSeisMasLejosYLasEspinasMatan) {
    const Nivel n = llano();
    const Vuelo vuelo(n);
    Vuelo::Plan plan{9.0, true, 1000, 1, 1000, 1};
    auto r = vuelo.volar(10.5, PISO, plan, nullptr);
    EXPECT_EQ(r.fin, Vuelo::Fin::Parado);
    EXPECT_EQ(r.pasos, 40);
    // Six along in the air, and the few tenths it takes him to brake.
    EXPECT_GT(r.x - 10.5, 40 * 9.0 / 60.0 + 0.2);
    EXPECT_LT(r.x - 10.5, 40 * 9.0 / 60.0 + 0.4);
    // Landing on the thorn's column kills; so does walking into it.
    r = vuelo.volar(30.5 - 6.0, PISO, plan, nullptr);
    EXPECT_EQ(r.fin, Vuelo::Fin::Muerto);
    EXPECT_NEAR(r.x, 30.5, 0.2);
    Vuelo::Plan caminar{0.0, false, 0, 1, 1000, 1};
    r = vuelo.volar(28.5, PISO, caminar, nullptr);
    EXPECT_EQ(r.fin, Vuelo::Fin::Muerto);
    EXPECT_GE(r.x, 30.0);
}

TEST(Vuelo, LaCabezaDaContraElTechoYElAguaAhoga) {
    Nivel n = llano();
    const Vuelo vuelo(n);
    Altura altura;
    Vuelo::Plan plan;
    const auto r = vuelo.volar(41.5, PISO, plan, &altura);
    EXPECT_EQ(r.fin, Vuelo::Fin::Parado);
    EXPECT_EQ(altura.techos, 1);
    // The player's box stops a skin short of the ceiling's lower edge at 5.
    EXPECT_NEAR(altura.y_max + vuelo.alto(), 5.0 - Vuelo::piel(), 1e-4);
    // Off the ground's end into the river.
    n.filas[10].replace(50, 10, 10, '.');
    n.filas[11].replace(50, 10, 10, '.');
    const Vuelo al_agua(n);
    Vuelo::Plan caminar{0.0, false, 0, 1, 1000, 1};
    EXPECT_EQ(al_agua.volar(48.5, PISO, caminar, nullptr).fin, Vuelo::Fin::Muerto);
}

// ---------------------------------------------------------------- against the real body

namespace {

using comun::Acciones;
using rivera::Casillas;

// The real riverbank player on a game level (its creatures and pennants
// taken out, so that nothing but the tiles acts on him), moved through the
// player's own actions, one physics step a frame.
struct CuerpoDeVerdad : pruebas_rivera::RiveraFixture {
    struct Vuelta {
        bool muerto = false;
        double x = 0, y = 0;  // where he came to rest, or died
        int pasos = 0;
    };
    rivera::Nivel nivel;
    int numero = 0;

    void abrir_nivel(int n) {
        const auto lectura = rivera::ArchivoNiveles::leer(VELANDRO_SOURCE_DIR);
        ASSERT_TRUE(lectura.ok()) << lectura.error;
        nivel = lectura.niveles[size_t(n - 1)];
        for (std::string& fila : nivel.filas)
            for (char& t : fila)
                if (Casillas::bicho(t, n) || Casillas::jefe(t) || t == Casillas::BANDERIN) t = Casillas::VACIO;
        numero = n;
        abrir(std::vector<rivera::Nivel>(8, nivel), n);
    }

    // Stands him on the floor under (x, y), still, and gives him the speed `vx`.
    bool parar(double x, double piso, double vx) {
        if (jugador().muerto) {
            correr(1.6);  // the reload after a lost life
            visita->vidas = 3;
        }
        rivera::Velandro& j = jugador();
        j.set_global_position({float(x), float(piso + Vuelo::piel()), 0.0f});
        j.set_velocity({0.0f, 0.0f, 0.0f});
        arbol->frame(PASO);
        arbol->frame(PASO);
        if (!j.is_on_floor() || std::abs(j.global_position().y - float(piso + Vuelo::piel())) > 1e-3f) return false;
        j.set_velocity({float(vx), 0.0f, 0.0f});
        return true;
    }

    // Holds or lets go of an action, pressing it only when it was up (a
    // press is what a jump asks for).
    std::set<std::string> apretadas;
    void mantener(const char* accion, bool si) {
        if (si == apretadas.contains(accion)) return;
        if (si) {
            entrada().press_action(accion);
            apretadas.insert(accion);
        } else {
            entrada().release_action(accion);
            apretadas.erase(accion);
        }
    }
    void soltar() {
        for (const char* a : {Acciones::RIVERA_DERECHA, Acciones::RIVERA_IZQUIERDA, Acciones::RIVERA_SALTAR})
            mantener(a, false);
    }

    // The plan played by pressing and holding the actions, step by step, and
    // once he has touched down, braking as the flight brakes, until he comes
    // to rest, dies or runs out of time.
    Vuelta jugar(const Vuelo::Plan& plan) {
        rivera::Velandro& j = jugador();
        Vuelta v;
        bool en_el_aire = false;
        int toque = 0;
        for (int paso = 0; paso < Vuelo::PASOS_MAX; ++paso) {
            // A very hard landing stops the action a moment: the steps it skips are no steps of his.
            for (int i = 0; i < 10 && comun::Servicios::congelado(j); ++i) arbol->frame(PASO);
            const int eje = toque ? Vuelo::frenar(j.velocity().x) : paso < plan.cambio ? plan.eje0 : plan.eje1;
            mantener(Acciones::RIVERA_DERECHA, eje > 0);
            mantener(Acciones::RIVERA_IZQUIERDA, eje < 0);
            mantener(Acciones::RIVERA_SALTAR, plan.salta && !toque && paso < plan.sostener);
            arbol->frame(PASO);
            const glm::vec3 p = j.global_position();
            v = {j.muerto, p.x, p.y, paso + 1};
            if (j.muerto) break;
            if (!j.is_on_floor()) en_el_aire = true;
            if (!en_el_aire && paso >= Vuelo::PASOS_EN_EL_SUELO) break;
            if (j.is_on_floor() && en_el_aire && !toque) toque = paso + 1;
            if (toque && j.is_on_floor() && std::abs(j.velocity().x) < Vuelo::VEL_QUIETO) {
                v.pasos = toque;
                break;
            }
        }
        soltar();
        return v;
    }
};

} // namespace

// Where the jumps of the game's levels end, for the real player and for the
// flight alike, braking once he touches down: short into the river under a
// roof, off a lip caught by a hair, on over a gap with his head grazing the
// roof, onto a ledge past the thorns or down onto them. A flight that moved
// across first and then down (its feet set on a tile's top whenever its box
// met the tile after the move across), flew a box bigger than the player's
// and stopped where it touched down put each of these somewhere else.
TEST_F(CuerpoDeVerdad, CadaSaltoTerminaDondeTerminaElDelJugador) {
    struct Caso {
        int nivel;
        double x, piso;
        Vuelo::Plan plan;
        bool muere;
        double x_fin;
        const char* que;
    };
    const Caso casos[] = {
        {1, 108.5, 2, {9, true, 1000, 1, 1000, 1}, true, 113.75, "held, he hits the roof and falls short into the gap"},
        {1, 108.9, 2, {9, true, 1, 1, 1000, 1}, true, 113.765, "tapped, he catches the lip by a hair and slides off"},
        {1, 111.9, 2, {0, true, 1000, 1, 1000, 1}, false, 116.946, "his head grazes the roof at 7, on over the gap"},
        {2, 219.0, 2, {9, true, 12, 1, 1000, 1}, true, 224.764, "just onto the first post's corner, and off it"},
        {7, 74.4, 3, {-9, true, 1, -1, 1000, -1}, false, 69.209, "back over the thorns to the ledge behind"},
        {7, 74.6, 3, {0, true, 1, 1, 1000, 1}, true, 79.106, "short onto the thorns"},
    };
    for (const Caso& c : casos) {
        if (numero != c.nivel) abrir_nivel(c.nivel);
        ASSERT_TRUE(parar(c.x, c.piso, c.plan.vx0)) << c.que;
        const glm::vec3 desde = jugador().global_position();
        const Vuelta real = jugar(c.plan);
        const Vuelo::Resultado r = Vuelo(nivel).volar(desde.x, desde.y, c.plan, nullptr);
        EXPECT_EQ(real.muerto, c.muere) << c.que;
        EXPECT_NEAR(real.x, c.x_fin, 0.01) << c.que;
        EXPECT_EQ(r.fin, c.muere ? Vuelo::Fin::Muerto : Vuelo::Fin::Parado) << c.que;
        EXPECT_NEAR(r.x, real.x, 0.005) << c.que;
        EXPECT_NEAR(r.y, real.y, 0.005) << c.que;
        EXPECT_EQ(r.pasos, real.pasos) << c.que;
    }
}

// Every plan the level checker flies (tapped, half held, held; input kept or
// let go in the air; standing or running), from a stretch of the first level
// with a gap, a roof and its step: the flight and the real player end alike.
// A thorn's column is told by the middle of the body alone, so an end that
// falls within a hair of a column's edge may go either way by rounding.
TEST_F(CuerpoDeVerdad, TodosLosPlanesDeUnTramoTerminanIgual) {
    abrir_nivel(1);
    int comparados = 0, muertos = 0;
    for (double x = 104.0; x <= 112.0; x += 0.8)
        for (double vx0 : {0.0, 9.0, -9.0})
            for (int sostener : {1, 8, 1000})
                for (int eje : {1, -1})
                    for (int cambio : {1000, 14}) {
                        if (vx0 * eje < 0) continue;
                        const Vuelo::Plan plan{vx0, true, sostener, eje, cambio, cambio == 1000 ? eje : 0};
                        if (!parar(x, 2.0, vx0)) continue;
                        const glm::vec3 desde = jugador().global_position();
                        const Vuelta real = jugar(plan);
                        const Vuelo::Resultado r = Vuelo(nivel).volar(desde.x, desde.y, plan, nullptr);
                        ++comparados;
                        muertos += real.muerto;
                        const std::string cual = std::to_string(x) + " " + std::to_string(vx0) + " " +
                                                 std::to_string(sostener) + " " + std::to_string(eje) + " " +
                                                 std::to_string(cambio);
                        const bool al_filo = std::abs(real.x - std::round(real.x)) < 0.01;
                        if (!al_filo) {
                            EXPECT_EQ(r.fin == Vuelo::Fin::Muerto, real.muerto) << cual;
                        }
                        if (real.muerto || al_filo) continue;
                        EXPECT_NEAR(r.x, real.x, 0.005) << cual;
                        EXPECT_NEAR(r.y, real.y, 0.005) << cual;
                    }
    // The stretch was flown in earnest: both ways out, alive and not.
    EXPECT_GT(comparados, 150);
    EXPECT_GT(muertos, 10);
    EXPECT_LT(muertos, comparados - 10);
}
