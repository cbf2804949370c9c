// The riverbank's autopilot on hand-made levels: it takes what a player can
// take by the player's own actions, and stops at what cannot be taken,
// saying where.
#include "comun/Instantanea.h"
#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Jefe.h"
#include "rivera/guiones/Movimiento.h"
#include "rivera/guiones/Piloto.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

constexpr int ANCHO = 60, ALTO = 12;
// The bank's two rows, from the top.
constexpr int SUELO = ALTO - 2, FONDO = ALTO - 1;

struct Pilotado : RiveraFixture {
    rivera::Piloto piloto;
    std::set<std::string> intentos;  // everything it said it was trying
    float mas_lejos = 0.0f;
    // Lets the pilot play `segundos`, or until the player stands past `hasta`
    // or the world is no longer the first.
    void pilotar(double segundos, float hasta = 1e9f) {
        for (int i = 0; i < int(segundos * 60.0) && visita->mundo == 1; ++i) {
            piloto.conducir(visita->instantanea(), entrada(), PASO);
            intentos.insert(piloto.intento());
            mas_lejos = std::max(mas_lejos, jugador().global_position().x);
            arbol->frame(PASO);
            if (jugador().global_position().x > hasta && jugador().is_on_floor()) return;
        }
    }
};

struct Obstaculo {
    const char* nombre;
    std::vector<Cambio> cambios;
};
void PrintTo(const Obstaculo& o, std::ostream* os) { *os << o.nombre; }

struct SeLoPasa : Pilotado, ::testing::WithParamInterface<Obstaculo> {};

TEST_P(SeLoPasa, RunningRightItGetsPastWhatAPlayerGetsPastWithoutLosingALife) {
    abrir(nivel(ANCHO, ALTO, GetParam().cambios));
    const int vidas = visita->vidas;
    pilotar(8.0, 40.0f);
    EXPECT_GT(jugador().global_position().x, 40.0f) << piloto.intento();
    EXPECT_EQ(visita->vidas, vidas) << piloto.intento();
}

INSTANTIATE_TEST_SUITE_P(
    Rivera, SeLoPasa,
    ::testing::Values(
        Obstaculo{"a gap of four", {{20, SUELO, "...."}, {20, FONDO, "...."}}},
        Obstaculo{"a step two high", {{24, SUELO - 1, "################################"},
                                      {24, SUELO - 2, "################################"}}},
        Obstaculo{"thorns three wide", {{22, SUELO - 1, "^^^"}}},
        Obstaculo{"a gap then thorns", {{16, SUELO, "..."}, {16, FONDO, "..."}, {24, SUELO - 1, "^^"}}},
        Obstaculo{"thorns under a platform, taken from ahead of it",
                  {{2, 2, std::string(40, '#')}, {12, 6, "======"}, {13, SUELO - 1, "^^^^"}}},
        // Too low to hop under: the way on is up onto the platform, whose
        // landing lies short of the thorns, and on from its far end.
        Obstaculo{"thorns under a platform too low to pass beneath, taken over it",
                  {{8, 4, std::string(30, '#')}, {15, SUELO - 3, "========"}, {17, SUELO - 1, "^^^^"}}},
        // Two such platforms with a gap of two between: down on the bank
        // there, the way on is straight up through the gap and across at the top.
        Obstaculo{"two platforms over thorns under a low roof, a gap of two between",
                  {{6, 4, std::string(34, '#')},
                   {14, SUELO - 3, "=======..======="},
                   {15, SUELO - 1, "^^^^^....^^^^^"}}},
        // A running jump off the step hits the roof and falls short: the
        // way on is a walk down into the pit and a jump from a standstill,
        // held part way, onto the stack.
        Obstaculo{"a pit between a step and thorns, a stack past them under a roof",
                  {{14, 4, std::string(24, '#')},
                   {20, SUELO - 1, "####"},
                   {25, SUELO - 1, "^^^^######"},
                   {29, SUELO - 2, "######"}}}),
    [](const auto& info) {
        std::string n = info.param.nombre;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(Pilotado, AGapTooWideStopsItAtTheBrinkNamingWhere) {
    abrir(nivel(ANCHO, ALTO, {{20, SUELO, "............"}, {20, FONDO, "............"}}));
    const int vidas = visita->vidas;
    pilotar(2.5);
    // At the brink at most (going back for a run-up), not in the river: his
    // middle may hang over it while his box still stands on the ground.
    const float brink = 20.0f + float(rivera::Movimiento::ANCHO_CUERPO) / 2;
    EXPECT_LT(mas_lejos, brink);
    EXPECT_GT(mas_lejos, 19.0f);
    EXPECT_EQ(visita->vidas, vidas);
    const bool lo_dijo = std::any_of(intentos.begin(), intentos.end(), [](const std::string& i) {
        return i.find("no encuentra cómo pasar lo que hay en x=20.") != std::string::npos;
    });
    EXPECT_TRUE(lo_dijo) << [&] { std::string t; for (const auto& i : intentos) t += i + "\n"; return t; }();
    // However long it tries, it never gets across, and its progress stands still.
    const double ahora = piloto.avance(visita->instantanea());
    pilotar(20.0);
    EXPECT_LT(mas_lejos, brink);
    EXPECT_LE(piloto.avance(visita->instantanea()), ahora + 1.0);
}

TEST_F(Pilotado, ASpiderOverAPlatformItStrikesFromWhereTheHoleLeavesAJumpOnAndHopsTheHole) {
    // A platform over thorns under a low roof, a spider hanging over it: it
    // drops on whoever passes beneath, and lightning at it opens the platform.
    abrir(nivel(ANCHO, ALTO,
                {{10, 4, std::string(30, '#')}, {16, SUELO - 3, "========"}, {17, SUELO - 1, "^^^^^^"}, {21, 5, "n"}}));
    ASSERT_EQ(mundo().bichos.size(), 1u);
    const int vidas = visita->vidas;
    pilotar(12.0, 30.0f);
    EXPECT_GT(jugador().global_position().x, 30.0f) << piloto.intento();
    EXPECT_EQ(visita->vidas, vidas) << piloto.intento();
    // The spider went to lightning, and the platform has a hole where it fell.
    EXPECT_TRUE(mundo().bichos[0].get() == nullptr || mundo().bichos[0].get()->muerto());
    EXPECT_NE(mundo().grilla.filas()[SUELO - 3].substr(16, 8), "========");
}

TEST_F(Pilotado, ConfusedItPressesTheOtherWayAndStillGoesOn) {
    abrir(nivel(ANCHO, ALTO));
    asentar();
    const float x0 = jugador().global_position().x;
    jugador().confundido = 2.0;
    pilotar(1.5);
    ASSERT_GT(jugador().confundido, 0.0);
    // Nine a second at full speed: a second and a half of it, less the start.
    EXPECT_GT(jugador().global_position().x, x0 + 8.0f) << piloto.intento();
    EXPECT_EQ(jugador().mirando, 1);
}

TEST_F(Pilotado, ItFightsTheBossWithLightningUntilItFallsAndCrossesThePortal) {
    abrir(nivel(ANCHO, ALTO, {{44, SUELO - 1, "T"}}));
    ASSERT_EQ(mundo().jefes.size(), 1u);
    const int vidas = visita->vidas;
    pilotar(60.0);
    EXPECT_EQ(visita->terminados, std::vector<int>{1}) << piloto.intento();
    EXPECT_EQ(mundo().mundo, 2);
    EXPECT_GE(visita->vidas, vidas);
}

} // namespace
