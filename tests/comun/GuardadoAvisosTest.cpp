// The platform's back request and the pause and focus notices, on each kind of screen.
#include "comun/Guardado.h"
#include "comun/PantallaConAtras.h"
#include "comun/PantallaDeMundo.h"
#include "comun/Servicios.h"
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

// Has no PantallaConAtras base, so it stands for a screen that offers no way back of its own.
struct IntroFalsa : engine::Node {
    std::vector<Notice> avisos;  // the notices that reached the screen itself
    void input(const InputEvent& e) override {
        // Other input is dropped, so a test can compare the whole list with the exact notices it
        // sent.
        if (e.type == InputEvent::Type::Notice) avisos.push_back(e.notice);
    }
};

// Can answer back but is no PantallaDeMundo, so it has no journey to write and nothing to pause.
struct MenuFalso : engine::Node, comun::PantallaConAtras {
    int atras_pedido = 0;
    void atras() override { ++atras_pedido; }
};

// A world screen as the store sees it: it answers back itself and pauses
// for the notices; what it then does is the visit's (tested with it).
struct MundoFalso : engine::Node, comun::PantallaConAtras, comun::PantallaDeMundo {
    // These two values must match VIAJE_ESCRITO, which is searched for in the file.
    int vidas = 2, avati = 7;
    int atras_pedido = 0;
    std::vector<comun::MotivoDePausa> pausas;
    void atras() override { ++atras_pedido; }
    void pausar_por(comun::MotivoDePausa motivo) override { pausas.push_back(motivo); }
    // The store is looked up through this node, so the screen has to be in the tree by the time
    // this is called.
    void guardar_viaje() override { comun::Servicios::guardado(*this)->guardar_viaje("sendero", vidas, avati); }
};

class GuardadoAvisosTest : public ::testing::Test {
protected:
    // Declared before the tree so that it is destroyed after it: the store, which the tree owns,
    // is gone before its folder is.
    TempDir carpeta;
    engine::SceneTree tree;
    // Not owned: valid as long as the tree lives.
    Guardado* guardado = nullptr;

    void SetUp() override {
        guardado = tree.add_service("Guardado", std::make_unique<Guardado>(carpeta.path()));
        // Creating a profile also writes the save, so archivo() has a file to read from the start.
        ASSERT_TRUE(guardado->crear("Ana"));
    }
    template <class T>
    T* pantalla() {
        // The frame runs before the screen is asked for, and its zero step lets no game time pass.
        // The cast gives null if the current screen is not a T.
        tree.change_screen_to(std::make_unique<T>());
        tree.frame(0);
        return dynamic_cast<T*>(tree.current_screen());
    }
    void avisar(Notice n) {
        // The notice is only queued here; the frame after it delivers it, so callers can check the
        // effects at once.
        tree.push_event(InputEvent::notice_event(n));
        tree.frame(1.0 / 60);
    }
    std::string archivo() const { return read_file(guardado->ruta()); }
};

// Both lines in one string, so the search also requires them to be adjacent and in this order.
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

TEST_F(GuardadoAvisosTest, BackInAWorldGoesToItsAtrasEvenWhilePaused) {
    auto* mundo = pantalla<MundoFalso>();
    avisar(Notice::BackRequest);
    tree.set_paused(true);
    avisar(Notice::BackRequest);  // the store runs on while the game is paused
    // One request while running and one while paused: a store that stopped with the game would
    // leave this at 1.
    EXPECT_EQ(mundo->atras_pedido, 2);
    EXPECT_FALSE(tree.quit_requested());
}

TEST_F(GuardadoAvisosTest, PauseAndFocusNoticesOutsideAWorldChangeNothing) {
    for (Notice n : {Notice::AppPaused, Notice::FocusLost}) {
        auto* menu = pantalla<MenuFalso>();
        avisar(n);
        EXPECT_EQ(menu->atras_pedido, 0);
        auto* intro = pantalla<IntroFalsa>();
        avisar(n);
        EXPECT_FALSE(tree.quit_requested());
        // Each turn makes a new intro, so the list holds this turn's notice alone, and a second
        // delivery would fail too.
        EXPECT_EQ(intro->avisos, std::vector<Notice>{n});  // these notices travel on
    }
    EXPECT_EQ(archivo().find("sendero_vidas"), std::string::npos);
}

TEST_F(GuardadoAvisosTest, PauseAndFocusNoticesInAWorldWriteTheJourneyAndPauseForThatReason) {
    const struct {
        Notice aviso;
        comun::MotivoDePausa motivo;
    } casos[] = {
        {Notice::AppPaused, comun::MotivoDePausa::AppPausada},
        {Notice::FocusLost, comun::MotivoDePausa::FocoPerdido},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.aviso));
        // Puts 3 and 0 in the file first, so that 2 and 7 can only come from this turn's notice.
        // Without it the second turn would find what the first one wrote.
        guardado->guardar_viaje("sendero", 3, 0);
        auto* mundo = pantalla<MundoFalso>();
        avisar(c.aviso);
        EXPECT_NE(archivo().find(VIAJE_ESCRITO), std::string::npos);
        // Comparing the whole list also checks that the screen was paused once, not twice, for the
        // notice.
        EXPECT_EQ(mundo->pausas, std::vector<comun::MotivoDePausa>{c.motivo});
        EXPECT_EQ(mundo->atras_pedido, 0);
    }
}
