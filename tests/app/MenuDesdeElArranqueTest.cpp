// The front end from launch, as a player meets it: the real binary skips the
// logo and the clip, takes a name with an accent and opens the trail at world
// 1, the save holding the profile; a second run of the game, installed as
// main() does it, shows the plate with that name and, once world 3 has been
// reached, the world choice with 1, 2, 3 and five closed buttons; and a
// keyboard player leaves the bare menu only through its question.
#include "app/Juego.h"
#include "comun/Guardado.h"
#include "comun/Mundo.h"
#include "comun/Reglas.h"
#include "comun/Servicios.h"
#include "comun/Visita.h"
#include "engine/core/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "menu/BotonBloque.h"
#include "menu/Menu.h"
#include "tests/menu/DatosDeMenu.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using comun::Reglas;
using engine::Key;

namespace {

// The game as main() sets it up, headless, on a data folder and a user folder.
struct JuegoInstalado {
    engine::App app;
    JuegoInstalado(const std::filesystem::path& datos, const std::filesystem::path& usuario) {
        engine::CommandLine cli;
        engine::App::add_options(cli);
        app::Juego::agregar_opciones(cli);
        std::vector<std::string> argumentos = {"velandro", "--data-dir", datos.string()};
        std::vector<char*> argv;
        for (std::string& a : argumentos) argv.push_back(a.data());
        std::string error;
        EXPECT_TRUE(cli.parse(int(argv.size()), argv.data(), error)) << error;
        engine::AppConfig config;
        config.identity = app::Juego::identidad();
        EXPECT_TRUE(engine::App::read_options(cli, config, error)) << error;
        config.headless = true;
        config.user_dir = usuario.string();
        EXPECT_TRUE(app.start(config, error)) << error;
        EXPECT_TRUE(app::Juego::instalar(app, cli, error)) << error;
    }
    engine::SceneTree& arbol() { return app.tree(); }
    void pasos(int n) {
        for (int i = 0; i < n; ++i) app.step(1.0 / 60);
    }
    void tecla(Key k) {
        arbol().push_event(engine::InputEvent::key_event(k, true));
        arbol().push_event(engine::InputEvent::key_event(k, false));
        pasos(1);
    }
};

} // namespace

TEST(MenuDesdeElArranque, ANewPlayerNamesHimselfAndOpensTheTrailThenComesBackToChooseAWorld) {
    testing_support::DatosDeMenu datos;
    testing_support::TempDir usuario;
    const std::filesystem::path guion = usuario / "guion.txt";
    testing_support::write_file(guion,
                                "2 key space down\n2 key space up\n"       // skips the logo
                                "6 key space down\n6 key space up\n"       // skips the clip
                                "30 text José\n"                           // the name layer has the focus
                                "31 key return down\n31 key return up\n"   // confirms
                                "40 key down down\n40 key down up\n"       // focus back: RIVERA
                                "41 key down down\n41 key down up\n"       // SENDERO
                                "42 key return down\n43 key return up\n"); // starts the trail
    const testing_support::GameRun r = testing_support::run_game(
        "--headless --frames 90 --report --data-dir " + datos.ruta().string() + " --user-dir " +
        (usuario / "u").string() + " --input-script " + guion.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find(R"("pantalla":"senderos/mundo")"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(R"("mundo":1)"), std::string::npos) << r.output;
    const std::string guardado = testing_support::read_file(usuario / "u" / "velandro-g1.cfg");
    EXPECT_NE(guardado.find(R"(jugadores=["José"])"), std::string::npos) << guardado;
    EXPECT_NE(guardado.find(R"(actual="José")"), std::string::npos) << guardado;

    // The second run, on the same save.
    menu::Menu::clip_visto = false;
    JuegoInstalado juego(datos.ruta(), usuario / "u");
    juego.pasos(2);
    EXPECT_EQ(juego.arbol().current_screen_path(), Reglas::PANTALLA_INTRO);
    juego.tecla(Key::Space);
    juego.pasos(1);
    juego.tecla(Key::Space);
    juego.pasos(1);
    auto* m = dynamic_cast<menu::Menu*>(juego.arbol().current_screen());
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->botones_fuera());
    EXPECT_EQ(m->capa(), menu::Menu::Capa::Ninguna);
    EXPECT_EQ(m->placa()->text(), "  JUGADOR: JOSÉ  ");

    comun::Guardado* g = comun::Servicios::guardado(&juego.arbol());
    ASSERT_NE(g, nullptr);
    g->llegar(Reglas::MODO_SENDERO, 3);
    m->boton_modo(1)->press();
    ASSERT_EQ(m->capa(), menu::Menu::Capa::Mundos);
    EXPECT_EQ(testing_support::button_texts(*m->mundos()),
              (std::vector<std::string>{"1", "2", "3", "·", "·", "·", "·", "·"}));
    const engine::Gui* gui = engine::Gui::of(juego.arbol());
    EXPECT_EQ(gui->focused(), testing_support::button_with_text(*m->mundos(), "3"));
    juego.tecla(Key::Return);
    juego.pasos(3);
    auto* visita = dynamic_cast<comun::Visita*>(juego.arbol().current_screen());
    ASSERT_NE(visita, nullptr);
    EXPECT_EQ(visita->mundo, 3);
    EXPECT_EQ(g->mundo_pedido, 0);  // read once by the world screen

    // Leaving the world comes back to the menu, the buttons at once.
    visita->ir_al_menu();
    juego.pasos(1);
    m = dynamic_cast<menu::Menu*>(juego.arbol().current_screen());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->botones_fuera());
    EXPECT_FALSE(m->clip_en_curso());
}

TEST(MenuDesdeElArranque, RiveraOpensTheRiverbankWorldChosen) {
    testing_support::DatosDeMenu datos;
    testing_support::TempDir usuario;
    {
        comun::Guardado g(usuario.path());
        ASSERT_TRUE(g.crear("Ana"));
        g.llegar(Reglas::MODO_RIVERA, 2);
    }
    menu::Menu::clip_visto = true;  // straight to the buttons
    JuegoInstalado juego(datos.ruta(), usuario.path());
    juego.pasos(2);
    juego.tecla(Key::Space);  // skips the logo
    juego.pasos(1);
    auto* m = dynamic_cast<menu::Menu*>(juego.arbol().current_screen());
    ASSERT_NE(m, nullptr);
    m->boton_modo(0)->press();
    ASSERT_EQ(m->capa(), menu::Menu::Capa::Mundos);
    testing_support::button_with_text(*m->mundos(), "2")->press();
    juego.pasos(3);
    EXPECT_EQ(juego.arbol().current_screen_path(), Reglas::PANTALLA_RIVERA);
    auto* visita = dynamic_cast<comun::Visita*>(juego.arbol().current_screen());
    ASSERT_NE(visita, nullptr);
    EXPECT_EQ(visita->mundo, 2);
    EXPECT_EQ(visita->constructor().modo(), Reglas::MODO_RIVERA);
}

// With the game's own input map: Escape on the bare menu asks, Enter right
// after it keeps playing, and Escape, Left and Enter leave the game.
TEST(MenuDesdeElArranque, AKeyboardPlayerLeavesTheBareMenuOnlyBySayingSo) {
    testing_support::DatosDeMenu datos;
    testing_support::TempDir usuario;
    {
        comun::Guardado g(usuario.path());
        ASSERT_TRUE(g.crear("Ana"));
    }
    menu::Menu::clip_visto = true;
    JuegoInstalado juego(datos.ruta(), usuario.path());
    juego.pasos(2);
    juego.tecla(Key::Space);  // skips the logo
    juego.pasos(1);
    auto* m = dynamic_cast<menu::Menu*>(juego.arbol().current_screen());
    ASSERT_NE(m, nullptr);
    juego.tecla(Key::Escape);
    EXPECT_EQ(m->capa(), menu::Menu::Capa::Salir);
    juego.tecla(Key::Return);
    EXPECT_EQ(m->capa(), menu::Menu::Capa::Ninguna);
    EXPECT_FALSE(juego.arbol().quit_requested());
    juego.tecla(Key::Escape);
    juego.tecla(Key::Left);
    juego.tecla(Key::Return);
    EXPECT_TRUE(juego.arbol().quit_requested());
}
