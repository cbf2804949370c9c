/*
 * Plays numbered fingers on touch controls and checks what arrives in the engine::Input they write
 * to. A finger takes the stick, a button or the look area, may then move, and lets go by its
 * number. The input is the shared state through which most steps are observed, so the fixture
 * installs the input map on it before a finger acts.
 */
#include "comun/ControlesTactiles.h"

#include "comun/Acciones.h"
#include "comun/MapaEntrada.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using comun::Acciones;
using comun::ControlesTactiles;

namespace {

struct ControlesTactilesTest : ::testing::Test {
    engine::Input entrada;
    ControlesTactiles controles;
    ControlesTactilesTest() {
        comun::MapaEntrada::instalar(entrada);
        // The order is left, right, back, forward, the same as get_vector() takes in leido(). With
        // ATRAS before ADELANTE, a positive y means forward.
        controles.poner_palanca({Acciones::IZQUIERDA, Acciones::DERECHA, Acciones::ATRAS, Acciones::ADELANTE});
        controles.poner_mirada({Acciones::MIRAR_IZQ, Acciones::MIRAR_DER, Acciones::MIRAR_ABAJO, Acciones::MIRAR_ARRIBA});
    }
    glm::vec2 leido() const {
        return entrada.get_vector(Acciones::IZQUIERDA, Acciones::DERECHA, Acciones::ATRAS, Acciones::ADELANTE);
    }
};

} // namespace

TEST_F(ControlesTactilesTest, TheStickReadsBackAsItsOwnDeflectionThroughTheDeadZone) {
    ASSERT_TRUE(controles.tomar_palanca(entrada, 3));
    // Small deflections too: below the dead zone of a pad, the stick still moves him.
    for (glm::vec2 d : {glm::vec2(0.05f, 0.0f), glm::vec2(0.0f, -0.15f), glm::vec2(0.3f, 0.4f), glm::vec2(-0.6f, 0.8f)}) {
        controles.mover_palanca(entrada, d);
        EXPECT_NEAR(leido().x, d.x, 1e-5f);
        EXPECT_NEAR(leido().y, d.y, 1e-5f);
    }
    controles.mover_palanca(entrada, {3.0f, 4.0f});  // longer than 1: shortened
    // {3, 4} has length 5, so it is read as {3/5, 4/5} = {0.6, 0.8}: the direction stays and only
    // the length is cut to 1.
    EXPECT_NEAR(leido().x, 0.6f, 1e-5f);
    EXPECT_NEAR(leido().y, 0.8f, 1e-5f);
    controles.soltar(entrada, 3);
    EXPECT_EQ(leido(), glm::vec2(0.0f));
    EXPECT_FALSE(entrada.is_pressed(Acciones::DERECHA));
}

TEST_F(ControlesTactilesTest, AButtonHoldsItsActionForOneFingerAndLetsGoWithIt) {
    EXPECT_TRUE(controles.tomar(entrada, Acciones::SALTAR, 1));
    EXPECT_FALSE(controles.tomar(entrada, Acciones::SALTAR, 2));  // held: a second finger is ignored
    EXPECT_EQ(controles.dedo_de(Acciones::SALTAR), 1);
    // Finger 2 never got the button, so its letting go must not release what finger 1 still holds.
    controles.soltar(entrada, 2);
    EXPECT_TRUE(entrada.is_pressed(Acciones::SALTAR));
    controles.soltar(entrada, 1);
    EXPECT_FALSE(entrada.is_pressed(Acciones::SALTAR));
    EXPECT_EQ(controles.dedo_de(Acciones::SALTAR), ControlesTactiles::NINGUNO);
}

TEST_F(ControlesTactilesTest, ASlideHandsTheFingerToTheOtherButton) {
    controles.tomar(entrada, Acciones::RIVERA_IZQUIERDA, 4);
    controles.tomar(entrada, Acciones::RIVERA_DERECHA, 5);
    // Finger 5 already holds the right button, yet finger 4 wins it by sliding. That differs from
    // tomar(), which refuses a button that is held.
    controles.pasar(entrada, 4, Acciones::RIVERA_IZQUIERDA, Acciones::RIVERA_DERECHA);
    EXPECT_FALSE(entrada.is_pressed(Acciones::RIVERA_IZQUIERDA));
    EXPECT_TRUE(entrada.is_pressed(Acciones::RIVERA_DERECHA));
    EXPECT_EQ(controles.dedo_de(Acciones::RIVERA_DERECHA), 4);  // taken even from the other finger
}

TEST_F(ControlesTactilesTest, TheLookDragIsMotionOnTheLookActionsAndLettingGoOfAllReleasesEverything) {
    controles.tomar_mirada(7);
    controles.mirar(entrada, {0.02f, -0.01f});
    controles.mirar(entrada, {0.01f, 0.0f});
    // The two drags add up because no frame ends between them: 0.02 + 0.01 = 0.03 on x and -0.01 +
    // 0 = -0.01 on y.
    const glm::vec2 giro =
        entrada.get_motion_vector(Acciones::MIRAR_IZQ, Acciones::MIRAR_DER, Acciones::MIRAR_ABAJO, Acciones::MIRAR_ARRIBA);
    EXPECT_NEAR(giro.x, 0.03f, 1e-6f);
    EXPECT_NEAR(giro.y, -0.01f, 1e-6f);

    controles.tomar(entrada, Acciones::RAYO, 8);
    controles.tomar_palanca(entrada, 9);
    controles.mover_palanca(entrada, {0.0f, 1.0f});
    // Three fingers hold three different things here, the look, a button and the stick, and one
    // call has to clear them all.
    controles.soltar_todo(entrada);
    EXPECT_FALSE(entrada.is_pressed(Acciones::RAYO));
    EXPECT_FALSE(entrada.is_pressed(Acciones::ADELANTE));
    EXPECT_EQ(controles.dedo_mirada(), ControlesTactiles::NINGUNO);
    EXPECT_FALSE(controles.palanca_tomada());
}
