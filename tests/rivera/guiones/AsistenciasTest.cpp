// The assists on the riverbank: a slower game, no damage, lightning without a cooldown.
#include "comun/Acciones.h"
#include "comun/Ajustes.h"
#include "rivera/guiones/Rayo.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

namespace {

using comun::Acciones;
using comun::Ajustes;
using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

struct Asistencias : RiveraFixture {
    // Reads the saved settings, replaces the three assists and stores them again, leaving the
    // other settings as they were. A call sets all three: poner(true) also turns the lightning
    // assist off and the speed back to 100.
    void poner(bool sin_dano, bool rayo = false, int velocidad = 100) {
        Ajustes a = guardado->ajustes();
        a.asistencia_sin_dano = sin_dano;
        a.asistencia_rayo = rayo;
        a.asistencia_velocidad = velocidad;
        guardado->poner_ajustes(a);
    }
    // Walks right from where he stands for `cuadros` frames; the distance covered after each frame.
    std::vector<float> caminar(int cuadros) {
        // Distances count from here, so walks from different starting points can be compared.
        const float x0 = jugador().global_position().x;
        std::vector<float> recorrido;
        entrada().press_action(Acciones::RIVERA_DERECHA);
        for (int i = 0; i < cuadros; ++i) {
            arbol->frame(PASO);
            recorrido.push_back(jugador().global_position().x - x0);
        }
        // Released so that the key is not still held when the next walk or level begins.
        entrada().release_action(Acciones::RIVERA_DERECHA);
        return recorrido;
    }
    int rayos() const {
        // Counts the bolts directly under the world's root. One that is queued for deletion can
        // still be among the children, so it is left out.
        int n = 0;
        for (const auto& hijo : mundo().raiz->children())
            if (dynamic_cast<rivera::Rayo*>(hijo.get()) && !hijo->is_queued_for_deletion()) ++n;
        return n;
    }
};

} // namespace

TEST_F(Asistencias, AtHalfSpeedAScriptedWalkCoversHalfTheDistanceInTheSameFrames) {
    abrir(nivel(200, 12));
    asentar();
    const std::vector<float> lleno = caminar(180);

    // The assist is set before the level is loaded again, so the second walk is at half pace from
    // its first frame.
    poner(false, false, 50);
    EXPECT_DOUBLE_EQ(arbol->game_speed(), 0.5);
    cargar(1);
    asentar();
    // Entry i is the distance after i + 1 frames: medio[59], 60 frames at half pace, is held
    // against lleno[29], 30 frames at full pace.
    const std::vector<float> medio = caminar(180);
    // Frame for frame he is where the full-speed walk was at half the frames...
    for (int i : {59, 119, 179}) EXPECT_NEAR(medio[size_t(i)], lleno[size_t(i / 2)], 0.02f) << "frame " << i;
    // ...which, once at top speed, is half the way.
    EXPECT_NEAR(medio.back() / lleno.back(), 0.5f, 0.02f);
    EXPECT_GT(lleno.back(), 20.0f);

    // Leaving the world leaves the game's pace behind.
    arbol->change_screen_to(std::make_unique<engine::Node>("Otra"), "otra");
    arbol->frame(PASO);
    EXPECT_DOUBLE_EQ(arbol->game_speed(), 1.0);
}

// One thing to meet on the way, placed in the map by cambio, and whether the assist is on.
struct CasoGolpe {
    const char* que;
    Cambio cambio;
    bool sin_dano;
};
// googletest looks for a function of this name to print a parameter; without it a failure would
// show the raw bytes.
void PrintTo(const CasoGolpe& c, std::ostream* os) { *os << c.que << (c.sin_dano ? " with no damage" : ""); }

struct GolpeSinDano : Asistencias, ::testing::WithParamInterface<CasoGolpe> {};

TEST_P(GolpeSinDano, ACrittersTouchAndAThornDoNothingWithNoDamage) {
    const CasoGolpe& caso = GetParam();
    poner(caso.sin_dano);
    abrir(nivel(40, 12, {caso.cambio}));
    asentar();
    const int vidas = visita->vidas;
    entrada().press_action(Acciones::RIVERA_DERECHA);
    // Stops on the frame he dies, so that muerto and the lives are read before he is brought back.
    for (int i = 0; i < 150 && !jugador().muerto; ++i) arbol->frame(PASO);
    EXPECT_EQ(jugador().muerto, !caso.sin_dano);
    EXPECT_EQ(visita->vidas, caso.sin_dano ? vidas : vidas - 1);
    if (caso.sin_dano) {
        // The obstacle fills column 12, so beyond x = 13 he has walked through it rather than
        // stopped against it.
        EXPECT_GT(jugador().global_position().x, float(caso.cambio.columna) + 1.0f) << "went on past it";
    }
}

INSTANTIATE_TEST_SUITE_P(Rivera, GolpeSinDano,
                         ::testing::Values(CasoGolpe{"a snake", {12, 9, "3"}, true},
                                           CasoGolpe{"a snake", {12, 9, "3"}, false},
                                           CasoGolpe{"a thorn", {12, 9, "^"}, true},
                                           CasoGolpe{"a thorn", {12, 9, "^"}, false}));

TEST_F(Asistencias, WithNoDamageTheRiverStillTakesHimBackToThePennantAtNoCost) {
    poner(true);
    // A pennant at column 6; columns 14 to 19 have no ground: the river shows through.
    abrir(nivel(60, 12, {{6, 9, "C"}, {14, 10, "......"}, {14, 11, "......"}}));
    asentar();
    const int vidas = visita->vidas;
    entrada().press_action(Acciones::RIVERA_DERECHA);
    for (int i = 0; i < 180 && !jugador().muerto; ++i) arbol->frame(PASO);
    entrada().release_action(Acciones::RIVERA_DERECHA);
    ASSERT_TRUE(jugador().muerto) << "the river takes him all the same";
    // He is brought back only after this wait; the extra 0.1 s makes sure it is over.
    correr(comun::Reglas::ESPERA_TRAS_MORIR + 0.1);
    EXPECT_EQ(visita->vidas, vidas);
    EXPECT_EQ(visita->hud()->mensaje(), "Volvés al último descanso");
    EXPECT_FALSE(jugador().muerto);
    // The pennant's column 6 has its middle at 6.5.
    EXPECT_NEAR(jugador().global_position().x, 6.5f, 1.0f);
}

TEST_F(Asistencias, InfiniteLightningHasNoCooldown) {
    for (bool sin_espera : {false, true}) {
        poner(false, sin_espera);
        abrir(nivel(40, 12));
        asentar();
        int lanzados = 0;
        // Three presses about 0.1 s apart: with the cooldown running only the first gives a bolt,
        // without it all three do.
        for (int i = 0; i < 3; ++i) {
            const int antes = rayos();
            entrada().press_action(Acciones::RIVERA_RAYO);
            arbol->frame(PASO);
            entrada().release_action(Acciones::RIVERA_RAYO);
            if (rayos() > antes) ++lanzados;
            correr(0.1);
        }
        EXPECT_EQ(lanzados, sin_espera ? 3 : 1) << (sin_espera ? "infinite lightning" : "as made");
        // Turned into 1 or 0 because only whether a wait is left matters, not how long it is.
        EXPECT_DOUBLE_EQ(jugador().espera_rayo > 0 ? 1.0 : 0.0, sin_espera ? 0.0 : 1.0);
    }
}
