// The platform's back request and the pause and focus notices, on each kind of screen.
#include "comun/Guardado.h"
#include "comun/HudConPausa.h"
#include "comun/PantallaConAtras.h"
#include "comun/PantallaDeMundo.h"
#include "engine/core/SceneTree.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using comun::Guardado;
using engine::InputEvent;
using engine::Notice;
using testing_support::read_file;
using testing_support::TempDir;

namespace {

struct IntroFalsa : engine::Node {
    std::vector<Notice> avisos;  // the notices that reached the screen itself
    void input(const InputEvent& e) override {
        if (e.type == InputEvent::Type::Notice) avisos.push_back(e.notice);
    }
};

struct MenuFalso : engine::Node, comun::PantallaConAtras {
    int atras_pedido = 0;
    void atras() override { ++atras_pedido; }
};

struct HudFalso : engine::Node, comun::HudConPausa {
    bool pausado = false;
    int alternadas = 0;
    void alternar_pausa() override {
        ++alternadas;
        pausado = !pausado;
        tree()->set_paused(pausado);
    }
    bool esta_pausado() const override { return pausado; }
};

struct MundoFalso : engine::Node, comun::PantallaDeMundo {
    HudFalso* hud;
    bool fin = false;
    int vidas = 2, avati = 7;
    int al_menu = 0;
    MundoFalso() { hud = add<HudFalso>(); }
    comun::HudConPausa* hud_con_pausa() const override { return hud; }
    bool muestra_fin() const override { return fin; }
    void guardar_viaje() override {
        tree()->service_as<Guardado>("Guardado")->guardar_viaje("sendero", vidas, avati);
    }
    void ir_al_menu() override { ++al_menu; }
};

class GuardadoAvisosTest : public ::testing::Test {
protected:
    TempDir carpeta;
    engine::SceneTree tree;
    Guardado* guardado = nullptr;

    void SetUp() override {
        guardado = tree.add_service("Guardado", std::make_unique<Guardado>(carpeta.path()));
        ASSERT_TRUE(guardado->crear("Ana"));
    }
    template <class T>
    T* pantalla() {
        tree.change_screen_to(std::make_unique<T>());
        tree.frame(0);
        return dynamic_cast<T*>(tree.current_screen());
    }
    void avisar(Notice n) {
        tree.push_event(InputEvent::notice_event(n));
        tree.frame(1.0 / 60);
    }
    std::string archivo() const { return read_file(guardado->ruta()); }
};

const char* const VIAJE_ESCRITO = "sendero_vidas=2\nsendero_avati=7\n";

} // namespace

TEST_F(GuardadoAvisosTest, BackOnTheIntroQuitsAndTheScreenDoesNotSeeIt) {
    auto* intro = pantalla<IntroFalsa>();
    avisar(Notice::BackRequest);
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_TRUE(intro->avisos.empty());  // answered by the store alone
}

TEST_F(GuardadoAvisosTest, BackWithNoScreenDoesNothing) {
    avisar(Notice::BackRequest);
    EXPECT_FALSE(tree.quit_requested());
}

TEST_F(GuardadoAvisosTest, BackOnTheMenuGoesToItsAtras) {
    auto* menu = pantalla<MenuFalso>();
    avisar(Notice::BackRequest);
    EXPECT_EQ(menu->atras_pedido, 1);
    EXPECT_FALSE(tree.quit_requested());
}

TEST_F(GuardadoAvisosTest, BackInAWorldTogglesThePauseEvenWhilePaused) {
    auto* mundo = pantalla<MundoFalso>();
    avisar(Notice::BackRequest);
    EXPECT_TRUE(mundo->hud->pausado);
    EXPECT_TRUE(tree.is_paused());
    avisar(Notice::BackRequest);  // the store runs on while the game is paused
    EXPECT_FALSE(mundo->hud->pausado);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(mundo->al_menu, 0);
    EXPECT_FALSE(tree.quit_requested());
}

TEST_F(GuardadoAvisosTest, BackAtGameOverLeavesForTheMenu) {
    auto* mundo = pantalla<MundoFalso>();
    mundo->fin = true;
    tree.set_paused(true);
    avisar(Notice::BackRequest);
    EXPECT_EQ(mundo->al_menu, 1);
    EXPECT_EQ(mundo->hud->alternadas, 0);
}

TEST_F(GuardadoAvisosTest, BackInAWorldWithoutItsHudQuitsLikeTheIntro) {
    auto* mundo = pantalla<MundoFalso>();
    mundo->hud = nullptr;
    avisar(Notice::BackRequest);
    EXPECT_TRUE(tree.quit_requested());
}

TEST_F(GuardadoAvisosTest, PauseAndFocusNoticesOutsideAWorldChangeNothing) {
    for (Notice n : {Notice::AppPaused, Notice::FocusLost}) {
        auto* menu = pantalla<MenuFalso>();
        avisar(n);
        EXPECT_EQ(menu->atras_pedido, 0);
        auto* intro = pantalla<IntroFalsa>();
        avisar(n);
        EXPECT_FALSE(tree.quit_requested());
        EXPECT_EQ(intro->avisos, std::vector<Notice>{n});  // these notices travel on
    }
    EXPECT_EQ(archivo().find("sendero_vidas"), std::string::npos);
}

TEST_F(GuardadoAvisosTest, PauseAndFocusNoticesInAWorldWriteTheJourney) {
    struct Caso {
        Notice aviso;
        bool ya_pausado;
        bool fin;
        bool pausado_despues;
    };
    const Caso casos[] = {
        {Notice::AppPaused, false, false, true},  // during play: written and paused
        {Notice::FocusLost, false, false, true},
        {Notice::AppPaused, true, false, true},   // already paused: written, stays paused
        {Notice::FocusLost, true, false, true},
        {Notice::FocusLost, false, true, false},  // game over: written, the overlay stays as it is
        {Notice::AppPaused, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.aviso) << " paused " << c.ya_pausado << " fin " << c.fin);
        guardado->guardar_viaje("sendero", 3, 0);
        auto* mundo = pantalla<MundoFalso>();
        mundo->fin = c.fin;
        if (c.ya_pausado) mundo->hud->alternar_pausa();
        avisar(c.aviso);
        EXPECT_NE(archivo().find(VIAJE_ESCRITO), std::string::npos);
        EXPECT_EQ(mundo->hud->pausado, c.pausado_despues);
        EXPECT_EQ(mundo->hud->alternadas, c.pausado_despues ? 1 : 0);
        tree.set_paused(false);
    }
}
