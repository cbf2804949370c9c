#include "tests/senderos/guiones/MundoFixture.h"

#include "comun/FinDelJuego.h"
#include "senderos/guiones/Avisador.h"

#include <gtest/gtest.h>

using namespace pruebas_sendero;
using senderos::Mundo;

namespace {

struct HudDePrueba : engine::Node, senderos::Avisador {
    std::string titulo, bajada;
    HudDePrueba() { set_process_mode(engine::ProcessMode::Always); }
    void avisar(const std::string& t, const std::string& b, double) override {
        titulo = t;
        bajada = b;
    }
};

struct MundoVidas : MundoFixture {
    Mundo* m = nullptr;
    HudDePrueba* hud = nullptr;
    void SetUp() override {
        m = abrir(3);
        hud = m->add<HudDePrueba>();
        m->poner_hud(hud);
    }

    void esperar(double segundos) {
        for (int i = 0; i < int(segundos * 60 + 0.5); ++i) arbol->frame(1.0 / 60);
    }
};

} // namespace

TEST_F(MundoVidas, ConVidasRecargaDesdeLaBanderaTrasLaEsperaAunqueEsteEnPausa) {
    m->vidas = 2;
    m->perder_vida();
    EXPECT_EQ(m->vidas, 1);
    arbol->set_paused(true);  // the wait runs on through a pause
    esperar(1.2);
    EXPECT_EQ(hud->titulo, "");  // not reloaded yet
    esperar(0.2);
    EXPECT_EQ(hud->titulo, "Volvés a la última bandera");
    EXPECT_FALSE(m->_fin);
}

TEST_F(MundoVidas, SinVidasMuestraElFinConElCanjeYGuardaElViaje) {
    m->vidas = 1;
    m->avati = 23;
    m->perder_vida();
    esperar(1.4);
    ASSERT_TRUE(m->_fin);
    EXPECT_TRUE(m->muestra_fin());
    EXPECT_TRUE(arbol->is_paused());
    EXPECT_EQ(m->_fin->avati, 23);
    EXPECT_EQ(m->_fin->precio, 20);
    EXPECT_EQ(m->_fin->llegaste, std::string(m->datos->nombre));
    EXPECT_EQ(m->_fin->parent(), hud);
    // Saved with 0 lives, which the store reads back as a fresh journey.
    EXPECT_EQ(guardado->viaje("sendero"), (comun::Guardado::Viaje{3, 0}));

    m->canjear_avati();
    esperar(0.1);
    EXPECT_FALSE(m->_fin);
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_EQ(m->vidas, 1);
    EXPECT_EQ(m->avati, 3);
    EXPECT_EQ(hud->titulo, "¡Una vida más!");
    EXPECT_EQ(hud->bajada, "Cambiaste 20 avatí por un corazón");
}

TEST_F(MundoVidas, ConPocosAvatiNoHayCanjeYOtraVezVuelveAlPrimerMundoDeLaVisita) {
    m->_cargar(6);
    m->vidas = 1;
    m->avati = 19;
    m->perder_vida();
    esperar(1.4);
    ASSERT_TRUE(m->_fin);
    m->canjear_avati();
    EXPECT_TRUE(m->_fin);
    EXPECT_EQ(m->avati, 19);
    m->_fin->otra_vez.emit();
    esperar(0.1);
    EXPECT_FALSE(m->_fin);
    EXPECT_EQ(m->mundo, 3);
    EXPECT_EQ(m->vidas, 3);
    EXPECT_EQ(m->avati, 0);
    EXPECT_FALSE(arbol->is_paused());
}

TEST_F(MundoVidas, SiLaPantallaSeFueLaEsperaNoHaceNada) {
    m->vidas = 1;
    m->perder_vida();
    arbol->change_screen_to(std::make_unique<engine::Node>("otra"), "otra");
    esperar(2.0);
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_EQ(arbol->current_screen()->name(), "otra");
}

TEST_F(MundoVidas, AlMenuGuardaElViajeYSaleDeLaPantalla) {
    bool menu_abierto = false;
    arbol->register_screen("menu/principal", [&] {
        menu_abierto = true;
        return std::make_unique<engine::Node>("menu");
    });
    m->vidas = 1;
    m->perder_vida();
    esperar(1.4);
    ASSERT_TRUE(m->_fin);
    m->_fin->al_menu.emit();
    esperar(0.1);
    EXPECT_TRUE(menu_abierto);
    EXPECT_FALSE(arbol->is_paused());
    EXPECT_EQ(arbol->current_screen()->name(), "menu");
}
