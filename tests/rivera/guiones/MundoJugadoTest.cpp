// A riverbank level played through the player's own input actions in the
// real world with its real creatures: he takes an avatí, bumps a honeycomb
// and a leaf bush, lights a pennant, dies on thorns and comes back there,
// jumps them, brings the boss down with lightning and crosses the portal its
// fall opens.
#include "comun/Acciones.h"
#include "comun/Hud.h"
#include "rivera/guiones/Banderin.h"
#include "rivera/guiones/Bloque.h"
#include "rivera/guiones/Jefe.h"
#include "rivera/guiones/Portal.h"
#include "rivera/guiones/Soporte.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using comun::Acciones;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

struct Partida : RiveraFixture {
    float x() const { return jugador().global_position().x; }
    // Runs toward x and stops there, by the direction actions alone.
    void ir_a(float meta) {
        const char* hacia = meta > x() ? Acciones::RIVERA_DERECHA : Acciones::RIVERA_IZQUIERDA;
        entrada().press_action(hacia);
        for (int i = 0; i < 600 && std::abs(x() - meta) > 0.35f && !jugador().muerto; ++i) arbol->frame(PASO);
        entrada().release_action(hacia);
        correr(0.3);
    }
    void saltar() {
        entrada().press_action(Acciones::RIVERA_SALTAR);
        correr(0.4);
        entrada().release_action(Acciones::RIVERA_SALTAR);
        correr(0.6);
    }
    template <class T>
    std::vector<T*> todos() {
        std::vector<T*> hallados;
        for (const auto& n : mundo().raiz->children())
            if (auto* t = dynamic_cast<T*>(n.get()); t && !t->is_queued_for_deletion()) hallados.push_back(t);
        return hallados;
    }
};

TEST_F(Partida, FromTheEntryToThePortalOfTheBossesFall) {
    // 70 × 12: ground at height 2; an avatí, a honeycomb and a leaf bush three
    // over the ground, a pennant, thorns, and the teju near the end.
    // The boss's span starts at a second pennant, well past the first.
    abrir(nivel(70, 12,
                {{8, 9, "o"}, {12, 6, "?"}, {16, 6, "!"}, {22, 9, "C"}, {28, 9, "^"}, {34, 9, "C"}, {62, 9, "T"}}));
    asentar();

    ir_a(8.5f);
    EXPECT_EQ(visita->avati, 1) << "the avatí on his way";

    ir_a(12.5f);
    saltar();
    EXPECT_EQ(visita->avati, 4) << "the honeycomb's honey";
    EXPECT_TRUE(mundo().tomados.contains("12,6"));

    ir_a(16.5f);
    saltar();
    EXPECT_TRUE(jugador().escudo) << "the leaf bush's shield";
    EXPECT_TRUE(todos<rivera::Bloque>().empty());
    EXPECT_EQ(todos<rivera::Soporte>().size(), 2u);

    ir_a(22.5f);
    ASSERT_EQ(todos<rivera::Banderin>().size(), 2u);
    EXPECT_TRUE(todos<rivera::Banderin>()[0]->prendido);
    EXPECT_FALSE(todos<rivera::Banderin>()[1]->prendido);
    EXPECT_EQ(visita->hud()->mensaje(), "Descanso");

    // The thorns kill, shield or not; he comes back at the pennant.
    ir_a(28.5f);
    ASSERT_TRUE(jugador().muerto);
    EXPECT_EQ(visita->vidas, 2);
    correr(1.4);
    ASSERT_FALSE(jugador().muerto);
    EXPECT_NEAR(x(), 22.5f, 0.5f);
    EXPECT_EQ(visita->hud()->mensaje(), "Volvés al último descanso");
    EXPECT_EQ(visita->avati, 4);
    EXPECT_TRUE(todos<rivera::Bloque>().empty()) << "the blocks stay taken";
    EXPECT_EQ(todos<rivera::Soporte>().size(), 2u);

    // Over the thorns this time.
    ir_a(25.5f);
    entrada().press_action(Acciones::RIVERA_DERECHA);
    entrada().press_action(Acciones::RIVERA_SALTAR);
    correr(0.5);
    entrada().release_action(Acciones::RIVERA_SALTAR);
    correr(0.4);
    entrada().release_action(Acciones::RIVERA_DERECHA);
    correr(0.5);
    ASSERT_FALSE(jugador().muerto);
    EXPECT_GT(x(), 29.0f);

    // The boss, struck down with lightning thrown from a little way off:
    // backing away while it comes within 3, turning to it and striking when
    // it stands within his lightning's reach ahead.
    ASSERT_EQ(mundo().jefes_vivos(), 1);
    ir_a(54.0f);
    for (int i = 0; i < 60 * 30 && mundo().jefes_vivos() > 0 && !jugador().muerto; ++i) {
        const rivera::Jefe* jefe = mundo().jefes.empty() ? nullptr : mundo().jefes[0].get();
        if (!jefe) break;
        const float d = jefe->posicion().x - x();
        const bool atras = d > 0.0f && d < 3.0f;
        const bool a_tiro = d > 0.0f && d < rivera::Velandro::BUSCA_JEFE && jugador().espera_rayo <= 0.0;
        if (atras) entrada().press_action(Acciones::RIVERA_IZQUIERDA);
        else entrada().release_action(Acciones::RIVERA_IZQUIERDA);
        if (!atras && jugador().mirando < 0) entrada().press_action(Acciones::RIVERA_DERECHA);
        else entrada().release_action(Acciones::RIVERA_DERECHA);
        if (a_tiro && jugador().mirando > 0) entrada().press_action(Acciones::RIVERA_RAYO);
        else entrada().release_action(Acciones::RIVERA_RAYO);
        arbol->frame(PASO);
    }
    for (const char* a : {Acciones::RIVERA_IZQUIERDA, Acciones::RIVERA_DERECHA, Acciones::RIVERA_RAYO})
        entrada().release_action(a);
    ASSERT_FALSE(jugador().muerto);
    ASSERT_EQ(mundo().jefes_vivos(), 0) << "the boss has fallen";
    correr(0.5);
    std::vector<rivera::Portal*> portales = todos<rivera::Portal>();
    ASSERT_EQ(portales.size(), 1u);
    EXPECT_EQ(visita->hud()->mensaje(), "¡Se abre el portal!");

    // Into it once it is open: a life back, and world 2 after a moment.
    correr(1.4);
    ir_a(portales[0]->position().x);
    EXPECT_TRUE(portales[0]->usado());
    EXPECT_EQ(visita->vidas, 3);
    correr(1.0);
    EXPECT_EQ(mundo().mundo, 2);
}

} // namespace
