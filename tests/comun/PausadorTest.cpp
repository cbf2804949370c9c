/*
 * Checks which reason a pause keeps when a second one arrives, and which calls may end it. The
 * first test gives each pair of reasons a fresh Pausador; the second leads a single one through
 * several pauses, so its steps depend on their order.
 */
#include "comun/Pausador.h"

#include <gtest/gtest.h>

using comun::MotivoDePausa;
using comun::Pausador;

TEST(Pausador, GameOverTakesOverAnyPauseAndOtherReasonsKeepTheFirst) {
    const struct {
        MotivoDePausa primero, segundo, queda;
        bool cambia;
    } casos[] = {
        {MotivoDePausa::Jugador, MotivoDePausa::FinDelJuego, MotivoDePausa::FinDelJuego, true},
        {MotivoDePausa::FocoPerdido, MotivoDePausa::FinDelJuego, MotivoDePausa::FinDelJuego, true},
        {MotivoDePausa::Jugador, MotivoDePausa::AppPausada, MotivoDePausa::Jugador, false},
        {MotivoDePausa::FinDelJuego, MotivoDePausa::FocoPerdido, MotivoDePausa::FinDelJuego, false},
        {MotivoDePausa::FinDelJuego, MotivoDePausa::Jugador, MotivoDePausa::FinDelJuego, false},
    };
    for (const auto& c : casos) {
        // Packs both reasons into one number, to identify the failing pair.
        SCOPED_TRACE(int(c.primero) * 10 + int(c.segundo));
        Pausador p;
        EXPECT_TRUE(p.pausar(c.primero));
        // pausar returns whether anything changed, not whether the game is paused.
        EXPECT_EQ(p.pausar(c.segundo), c.cambia);
        EXPECT_EQ(p.motivo(), c.queda);
        EXPECT_EQ(p.con_menu(), c.queda != MotivoDePausa::FinDelJuego);
    }
}

TEST(Pausador, ThePlayersToggleResumesAnyPauseButGameOvers) {
    Pausador p;
    EXPECT_TRUE(p.alternar());
    EXPECT_EQ(p.motivo(), MotivoDePausa::Jugador);
    EXPECT_TRUE(p.alternar());
    EXPECT_FALSE(p.pausado());
    p.pausar(MotivoDePausa::AppPausada);
    EXPECT_TRUE(p.alternar());  // back from the application's pause
    EXPECT_FALSE(p.pausado());
    p.pausar(MotivoDePausa::FinDelJuego);
    // Refused, and the reason stays; only reanudar ends this pause.
    EXPECT_FALSE(p.alternar());
    EXPECT_EQ(p.motivo(), MotivoDePausa::FinDelJuego);
    EXPECT_TRUE(p.reanudar());
    // Nothing is left to resume, so the repeat reports false.
    EXPECT_FALSE(p.reanudar());
}
