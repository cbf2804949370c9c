// The riverbank world's events, played in the real world on hand-made
// levels: pennants and the backstop, the honeycomb life, lives, the
// checkpoint reload and game over.
#include "comun/FinDelJuego.h"
#include "comun/Hud.h"
#include "rivera/guiones/Banderin.h"
#include "rivera/guiones/Bloque.h"
#include "rivera/guiones/Tomable.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using glm::vec3;
using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

// Checks what the world does to the journey when he touches pennants, eats honeycombs or dies.
// Some tests call the event itself, others put the player on a tile and let a frame find the
// contact, which is why placing him here also runs one step, unlike in the creature tests. Lives,
// avatí, the respawn point and the messages belong to the visit and last through a reload. The
// world and the player are replaced by it, so they are asked for again instead of being kept.
// Levels are settled before he is moved.
struct Eventos : RiveraFixture {
    template <class T>
    std::vector<T*> todos() {
        std::vector<T*> hallados;
        for (const auto& n : mundo().raiz->children())
            if (auto* t = dynamic_cast<T*>(n.get()); t && !t->is_queued_for_deletion()) hallados.push_back(t);
        return hallados;
    }
    void poner_jugador(float x) {
        jugador().set_global_position({x, 2.0f, 0.0f});
        jugador().set_velocity(vec3(0.0f));
        arbol->frame(PASO);
    }
};

// ---------------------------------------------------------------- pennants

TEST_F(Eventos, APennantMovesTheCheckpointOnlyWhenItLiesBeyondTheBackstop) {
    abrir(nivel(40, 12));
    rivera::Mundo& m = mundo();
    // Sounds are compared with a count taken beforehand, so earlier plays do not matter.
    const long checks = veces(&comun::Sonido::check);
    m.tocar_banderin({20.5f, 2.5f, -0.5f});
    EXPECT_EQ(veces(&comun::Sonido::check), checks + 1);
    // The backstop is the pennant's x minus one unit.
    EXPECT_FLOAT_EQ(m.tope_atras, 19.5f);
    // The floor's top at 2.0 plus 0.6, and on the player's plane z = 0 instead of the pennant's
    // -0.5.
    EXPECT_EQ(visita->reaparicion, vec3(20.5f, 2.6f, 0.0f));
    EXPECT_EQ(visita->hud()->mensaje(), "Descanso");

    // One at the backstop changes nothing; one less than a unit left of the
    // last is still beyond it and takes the checkpoint back to it.
    visita->hud()->avisar("");
    // Exactly at the backstop is not beyond it, so sound, backstop, respawn point and message all
    // have to stay.
    m.tocar_banderin({19.5f, 2.5f, -0.5f});
    EXPECT_EQ(veces(&comun::Sonido::check), checks + 1) << "no sound either";
    EXPECT_FLOAT_EQ(m.tope_atras, 19.5f);
    EXPECT_EQ(visita->reaparicion.x, 20.5f);
    EXPECT_EQ(visita->hud()->mensaje(), "");
    m.tocar_banderin({19.6f, 2.5f, -0.5f});
    // 19.6 lies past 19.5 and counts, although it is left of the pennant at 20.5. The backstop can
    // therefore move back, here to 18.6.
    EXPECT_FLOAT_EQ(m.tope_atras, 18.6f);
    EXPECT_FLOAT_EQ(visita->reaparicion.x, 19.6f);
    EXPECT_EQ(visita->hud()->mensaje(), "Descanso");
}

TEST_F(Eventos, TheRespawnPointStandsOverThePennantsColumnsHighestFloor) {
    // A block in row 4 has its top at height 8, which gives 8.6. The pennant itself is at 2.5, so
    // the column decides the height and not the pennant.
    abrir(nivel(40, 12, {{20, 4, "#"}}));
    mundo().tocar_banderin({20.5f, 2.5f, -0.5f});
    EXPECT_EQ(visita->reaparicion, vec3(20.5f, 8.6f, 0.0f));
}

TEST_F(Eventos, OnceAPennantIsLitTheWayBackEndsAUnitLeftOfIt) {
    abrir(nivel(40, 12, {{20, 9, "C"}}));
    asentar();
    poner_jugador(20.5f);
    ASSERT_FLOAT_EQ(mundo().tope_atras, 19.5f);
    // One second of walking left from 20.5 is meant to carry him into the limit, where he is held
    // at 19.5 with no speed left toward the left.
    entrada().press_action("rivera_izquierda");
    correr(1.0);
    entrada().release_action("rivera_izquierda");
    EXPECT_FLOAT_EQ(jugador().global_position().x, 19.5f);
    EXPECT_GE(jugador().velocity().x, 0.0f);
}

// ---------------------------------------------------------------- honeycombs

TEST_F(Eventos, EatingEveryHoneycombBelowThreeLivesGivesALifeOnce) {
    abrir(nivel(40, 12, {{10, 6, "?"}, {20, 6, "?"}}));
    visita->vidas = 2;
    // Collected before any is eaten, since a later search leaves out those already queued for
    // deletion.
    std::vector<rivera::Bloque*> panales = todos<rivera::Bloque>();
    ASSERT_EQ(panales.size(), 2u);
    panales[0]->_reventar();
    EXPECT_EQ(visita->vidas, 2);
    EXPECT_EQ(mundo().desenlace.panales_comidos, 1);
    // The second of two, so the eaten count now equals the level's honeycombs and the life is
    // given.
    panales[1]->_reventar();
    EXPECT_EQ(visita->vidas, 3);
    EXPECT_TRUE(mundo().desenlace.vida_de_panales);
    EXPECT_EQ(visita->hud()->mensaje(), "¡Una vida más!");
    EXPECT_EQ(visita->hud()->bajada(), "Juntaste el panal de eira");
    EXPECT_EQ(visita->avati, 6);
}

TEST_F(Eventos, WithThreeLivesTheLastHoneycombGivesNoneAndNoLaterOneDoes) {
    abrir(nivel(40, 12, {{10, 6, "?"}}));
    // The only honeycomb is eaten with lives already at three, so none is given and the flag stays
    // false.
    todos<rivera::Bloque>()[0]->_reventar();
    EXPECT_EQ(visita->vidas, 3);
    EXPECT_FALSE(mundo().desenlace.vida_de_panales);
    visita->vidas = 2;
    // The second argument asks for a checkpoint reload, which keeps the count and leaves the eaten
    // honeycomb out of the new world. The plain load further down starts from zero with everything
    // back.
    cargar(1, true);  // the eaten count outlives a checkpoint reload
    EXPECT_EQ(mundo().desenlace.panales_comidos, 1);
    EXPECT_TRUE(todos<rivera::Bloque>().empty());
    cargar(1);
    EXPECT_EQ(mundo().desenlace.panales_comidos, 0);
}

// ---------------------------------------------------------------- lives

TEST_F(Eventos, DyingAfterAPennantReloadsThereWithItsMessageAndTheTakenTilesKept) {
    // An avatí on the way, a pennant, then thorns.
    abrir(nivel(40, 12, {{8, 9, "o"}, {12, 9, "C"}, {18, 9, "^"}}));
    asentar();
    poner_jugador(8.5f);
    // One more step after the one in poner_jugador, so that the avatí is surely counted before he
    // moves on.
    arbol->frame(PASO);
    ASSERT_EQ(visita->avati, 1);
    poner_jugador(12.5f);
    ASSERT_FLOAT_EQ(mundo().tope_atras, 11.5f);
    poner_jugador(18.5f);
    ASSERT_TRUE(jugador().muerto);
    // The life is taken at the death, not when the world reloads.
    EXPECT_EQ(visita->vidas, 2);
    // Long enough for the wait after a death to end and the reload to happen.
    correr(1.4);
    EXPECT_FALSE(jugador().muerto) << "a new player";
    EXPECT_NEAR(jugador().global_position().x, 12.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mundo().tope_atras, 11.5f);
    EXPECT_TRUE(todos<rivera::Tomable>().empty()) << "the avatí taken stays taken";
    ASSERT_EQ(todos<rivera::Banderin>().size(), 1u);
    // The pennant he stands at lights again, and the reload's message stays.
    correr(0.1);
    EXPECT_TRUE(todos<rivera::Banderin>()[0]->prendido);
    // Touching a pennant normally announces "Descanso", as in the first test. Seeing the other
    // text shows that relighting this one did not write over it.
    EXPECT_EQ(visita->hud()->mensaje(), "Volvés al último descanso");
    EXPECT_EQ(visita->avati, 1);
}

TEST_F(Eventos, DyingBeforeAnyPennantStartsAgainAtTheEntry) {
    abrir(nivel(40, 12, {{12, 9, "^"}}));
    asentar();
    poner_jugador(12.5f);
    ASSERT_TRUE(jugador().muerto);
    correr(1.4);
    // With no pennant touched he returns to the level's entry at x = 4.
    EXPECT_NEAR(jugador().global_position().x, 4.0f, 1e-4f);
    EXPECT_EQ(visita->hud()->mensaje(), "Volvés al comienzo");
}

TEST_F(Eventos, TheLastLifeEndsInGameOverWithTheLevelsTitle) {
    abrir(nivel(40, 12, {{12, 9, "^"}}));
    asentar();
    visita->vidas = 1;
    // One short of the twenty that the trade at the end of this test costs.
    visita->avati = 19;
    poner_jugador(12.5f);
    ASSERT_TRUE(jugador().muerto);
    correr(1.2);
    EXPECT_EQ(visita->fin(), nullptr) << "1.3 s after the death";
    // Counted just before the end, so that the one extra blow belongs to game over and not to the
    // death.
    const long golpes = veces(&comun::Sonido::golpe);
    correr(0.2);
    EXPECT_EQ(veces(&comun::Sonido::golpe), golpes + 1) << "game over sounds its blow";
    comun::FinDelJuego* fin = visita->fin();
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ(fin->llegaste, "Ñu guasu");
    EXPECT_EQ(fin->avati, 19);
    EXPECT_TRUE(arbol->is_paused());
    EXPECT_EQ(guardado->viaje("rivera").vidas, 3) << "a spent journey starts afresh next time";

    // With twenty the trade gives one life back at the checkpoint.
    visita->avati = 20;
    // Takes the twenty avatí and gives one life. After one more frame the game-over screen is
    // gone, the tree runs again and the player is alive.
    visita->canjear_avati();
    arbol->frame(PASO);
    EXPECT_EQ(visita->fin(), nullptr);
    EXPECT_EQ(visita->vidas, 1);
    EXPECT_EQ(visita->avati, 0);
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_FALSE(jugador().muerto);
}

} // namespace
