/*
 * Follows a lost life to its end. After a wait of between 1.2 and 1.4 s, a visit with lives left
 * reloads from the flag, and one with none pauses the tree and shows the end screen. That screen
 * is left by trading avati for a life, by starting again or by going to the menu, and each way out
 * must lift the pause. The waits are run frame by frame, with the tree paused in some cases.
 */
#include "tests/senderos/guiones/MundoFixture.h"

#include "comun/FinDelJuego.h"
#include "comun/Hud.h"
#include "comun/Visita.h"

#include <gtest/gtest.h>

using namespace pruebas_sendero;
using senderos::Mundo;

namespace {

// World 3 is the first of the visit, the one that starting again goes back to. The visit is taken
// after abrir, which creates the screen it belongs to.
struct MundoVidas : MundoFixture {
    Mundo* m = nullptr;
    comun::Visita* v = nullptr;
    void SetUp() override {
        m = abrir(3);
        v = visita;
    }

    void esperar(double segundos) {
        for (int i = 0; i < int(segundos * 60 + 0.5); ++i) arbol->frame(1.0 / 60);
    }
};

} // namespace

TEST_F(MundoVidas, ConVidasRecargaDesdeLaBanderaTrasLaEsperaAunqueEsteEnPausa) {
    v->vidas = 2;
    v->perder_vida();
    EXPECT_EQ(v->vidas, 1);
    arbol->set_paused(true);  // the wait runs on through a pause
    // 72 frames are too few and 72 + 12 = 84 are enough.
    esperar(1.2);
    EXPECT_NE(v->hud()->mensaje(), "Volvés a la última bandera");  // not reloaded yet
    esperar(0.2);
    EXPECT_EQ(v->hud()->mensaje(), "Volvés a la última bandera");
    EXPECT_FALSE(v->fin());
}

TEST_F(MundoVidas, SinVidasMuestraElFinConElCanjeYGuardaElViaje) {
    v->vidas = 1;
    v->avati = 23;
    v->perder_vida();
    esperar(1.4);
    ASSERT_TRUE(v->fin());
    EXPECT_TRUE(arbol->is_paused());
    // With 23 avati and a price of 20 the trade is possible and leaves 3, as checked further down.
    EXPECT_EQ(v->fin()->avati, 23);
    EXPECT_EQ(v->fin()->precio, 20);
    EXPECT_EQ(v->fin()->llegaste, std::string(m->datos->nombre));
    EXPECT_EQ(v->fin()->parent(), v->hud());
    // Saved with 0 lives, which the store reads back as a fresh journey.
    EXPECT_EQ(guardado->viaje("sendero"), (comun::Guardado::Viaje{3, 0}));

    v->canjear_avati();
    esperar(0.1);
    EXPECT_FALSE(v->fin());
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_EQ(v->vidas, 1);
    EXPECT_EQ(v->avati, 3);
    EXPECT_EQ(v->hud()->mensaje(), "¡Una vida más!");
    EXPECT_EQ(v->hud()->bajada(), "Cambiaste 20 avatí por un corazón");
}

// 19 is one short of the price, so the trade changes nothing and the end screen stays. World 6 is
// loaded first to tell the visit's first world, 3, from the current one.
TEST_F(MundoVidas, ConPocosAvatiNoHayCanjeYOtraVezVuelveAlPrimerMundoDeLaVisita) {
    cargar(6);
    v->vidas = 1;
    v->avati = 19;
    v->perder_vida();
    esperar(1.4);
    ASSERT_TRUE(v->fin());
    v->canjear_avati();
    EXPECT_TRUE(v->fin());
    EXPECT_EQ(v->avati, 19);
    v->fin()->otra_vez.emit();
    esperar(0.1);
    EXPECT_FALSE(v->fin());
    EXPECT_EQ(m->mundo, 3);
    EXPECT_EQ(v->vidas, 3);
    EXPECT_EQ(v->avati, 0);
    EXPECT_FALSE(arbol->is_paused());
}

TEST_F(MundoVidas, SiLaPantallaSeFueLaEsperaNoHaceNada) {
    v->vidas = 1;
    v->perder_vida();
    // The visit goes with its screen, so m and v are not used after this. With no lives left, a
    // wait that still acted would have paused the tree.
    arbol->change_screen_to(std::make_unique<engine::Node>("otra"), "otra");
    esperar(2.0);
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_EQ(arbol->current_screen()->name(), "otra");
}

TEST_F(MundoVidas, AlMenuGuardaElViajeYSaleDeLaPantalla) {
    bool menu_abierto = false;
    // The function sets a local of this test by reference; it is called while the test still runs.
    arbol->register_screen("menu/principal", [&] {
        menu_abierto = true;
        return std::make_unique<engine::Node>("menu");
    });
    v->vidas = 1;
    v->perder_vida();
    esperar(1.4);
    ASSERT_TRUE(v->fin());
    v->fin()->al_menu.emit();
    esperar(0.1);
    EXPECT_TRUE(menu_abierto);
    // The end screen had paused the tree, and the menu would be left frozen if leaving did not
    // undo it.
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_EQ(arbol->current_screen()->name(), "menu");
}
