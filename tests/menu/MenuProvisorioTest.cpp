// The main menu's placeholder: what it says, its two ways out, the keyboard,
// the gamepad and the platform's back request; and, in the game as installed,
// where it stands and that the game still opens on the trail.
#include "menu/MenuProvisorio.h"

#include "app/Juego.h"
#include "comun/Guardado.h"
#include "comun/Musica.h"
#include "comun/PantallaConAtras.h"
#include "comun/Reglas.h"
#include "comun/Visita.h"
#include "engine/audio/Mixer.h"
#include "engine/core/App.h"
#include "engine/platform/CommandLine.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using comun::Reglas;
using engine::Key;
using menu::MenuProvisorio;
using testing_support::button_texts;
using testing_support::center_of;
using testing_support::label_texts;

namespace {

// Stands for the trail world screen.
struct SenderoFalso : engine::Node {
    SenderoFalso() : engine::Node("SenderoFalso") {}
};

// The tree as the game has it around the menu: the interface, the save store
// and the music, the menu and the trail registered, and the menu opened over a
// game left paused with the pointer captured, the music playing.
struct MenuScene : testing_support::UiScene {
    testing_support::TempDir carpeta;
    engine::Mixer mezclador{48000};
    comun::Guardado* guardado = nullptr;
    comun::Musica* musica = nullptr;
    MenuProvisorio* menu = nullptr;

    MenuScene() {
        guardado = tree.add_service("Guardado", std::make_unique<comun::Guardado>(carpeta.path()));
        musica = tree.add_service("Musica", std::make_unique<comun::Musica>(mezclador));
        tree.register_screen(Reglas::PANTALLA_MENU, [] { return std::make_unique<MenuProvisorio>(); });
        tree.register_screen(Reglas::PANTALLA_SENDERO, [] { return std::make_unique<SenderoFalso>(); });
        musica->poner(0);
        tree.set_paused(true);
        platform.set_mouse_captured(true);
        platform.set_mouse_visible(false);
        EXPECT_TRUE(tree.change_screen(Reglas::PANTALLA_MENU));
        frame();  // the screen changes at the end of the frame
        menu = dynamic_cast<MenuProvisorio*>(tree.current_screen());
        EXPECT_NE(menu, nullptr);
    }
    ~MenuScene() { tree.set_platform(nullptr); }
};

} // namespace

TEST(MenuProvisorio, SaysInSpanishThatTheMenuIsStillBeingMadeAndOffersTheWayBack) {
    MenuScene s;
    ASSERT_NE(s.menu, nullptr);
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_MENU);
    EXPECT_EQ(label_texts(*s.menu), (std::vector<std::string>{"VELANDRO", "El menú principal todavía se está haciendo.",
                                                              "Mientras tanto, el sendero te espera."}));
    EXPECT_EQ(button_texts(*s.menu), (std::vector<std::string>{"SENDERO", "SALIR"}));
    EXPECT_EQ(s.gui->focused(), s.menu->boton_sendero());
    // As the real menu: the game resumed, the pointer free and shown, the music stopped.
    EXPECT_FALSE(s.tree.is_paused());
    EXPECT_FALSE(s.platform.is_mouse_captured());
    EXPECT_TRUE(s.platform.is_mouse_visible());
    EXPECT_FALSE(s.musica->sonando());
    // It answers the platform's back request itself.
    EXPECT_NE(dynamic_cast<comun::PantallaConAtras*>(s.tree.current_screen()), nullptr);
}

TEST(MenuProvisorio, EnterOnTheFocusedSenderoOpensTheTrailWorldScreen) {
    MenuScene s;
    s.key(Key::Return);
    s.frame();
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_SENDERO);
    EXPECT_NE(dynamic_cast<SenderoFalso*>(s.tree.current_screen()), nullptr);
    EXPECT_FALSE(s.tree.quit_requested());
}

TEST(MenuProvisorio, TheGamepadAndTheMouseWorkToo) {
    {
        MenuScene s;  // pad A on SENDERO
        s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::A, true));
        s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::A, false));
        s.frame();
        EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_SENDERO);
    }
    {
        MenuScene s;  // d-pad right to SALIR, then A
        s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::DpadRight, true));
        s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::DpadRight, false));
        EXPECT_EQ(s.gui->focused(), s.menu->boton_salir());
        s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::A, true));
        s.send(engine::InputEvent::pad_button_event(0, engine::PadButton::A, false));
        EXPECT_TRUE(s.tree.quit_requested());
    }
    {
        MenuScene s;  // a click on SENDERO
        s.click(center_of(*s.menu->boton_sendero()));
        s.frame();
        EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_SENDERO);
    }
}

TEST(MenuProvisorio, SalirQuitsTheGame) {
    MenuScene s;
    s.key(Key::Right);
    EXPECT_EQ(s.gui->focused(), s.menu->boton_salir());
    s.key(Key::Return);
    EXPECT_TRUE(s.tree.quit_requested());
    EXPECT_EQ(s.tree.exit_code(), 0);
    MenuScene otra;
    otra.click(center_of(*otra.menu->boton_salir()));
    EXPECT_TRUE(otra.tree.quit_requested());
}

TEST(MenuProvisorio, BackQuitsAsOnTheIntro) {
    MenuScene s;
    s.tree.push_event(engine::InputEvent::notice_event(engine::Notice::BackRequest));
    s.frame();
    EXPECT_TRUE(s.tree.quit_requested());
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_MENU);
}

TEST(MenuProvisorio, WithNothingFocusedANavigationPressFocusesSendero) {
    MenuScene s;
    s.menu->boton_sendero()->release_focus();
    ASSERT_EQ(s.gui->focused(), nullptr);
    s.key(Key::Down);
    EXPECT_EQ(s.gui->focused(), s.menu->boton_sendero());
    s.frame();
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_MENU);  // focused, not pressed
    s.key(Key::Return);
    s.frame();
    EXPECT_EQ(s.tree.current_screen_path(), Reglas::PANTALLA_SENDERO);
}

// ---------------------------------------------------------------- in the installed game

namespace {

// The game as main() sets it up, headless, in a temporary user folder.
struct JuegoInstalado {
    testing_support::TempDir usuario;
    engine::App app;
    explicit JuegoInstalado(std::vector<std::string> argumentos = {}) {
        engine::CommandLine cli;
        engine::App::add_options(cli);
        app::Juego::agregar_opciones(cli);
        argumentos.insert(argumentos.begin(), "velandro");
        std::vector<char*> argv;
        for (std::string& a : argumentos) argv.push_back(a.data());
        std::string error;
        EXPECT_TRUE(cli.parse(int(argv.size()), argv.data(), error)) << error;
        engine::AppConfig config;
        config.identity = app::Juego::identidad();
        EXPECT_TRUE(engine::App::read_options(cli, config, error)) << error;
        config.headless = true;
        config.user_dir = usuario.path().string();
        EXPECT_TRUE(app.start(config, error)) << error;
        EXPECT_TRUE(app::Juego::instalar(app, cli, error)) << error;
    }
    void pasos(int n) {
        for (int i = 0; i < n; ++i) app.step(1.0 / 60);
    }
};

} // namespace

TEST(MenuProvisorio, TheGameStillOpensOnTheTrailAndLeavingItReachesThePlaceholder) {
    JuegoInstalado juego;
    engine::SceneTree& arbol = juego.app.tree();
    EXPECT_TRUE(arbol.has_screen(Reglas::PANTALLA_MENU));
    juego.pasos(3);
    EXPECT_EQ(arbol.current_screen_path(), Reglas::PANTALLA_SENDERO);
    auto* visita = dynamic_cast<comun::Visita*>(arbol.current_screen());
    ASSERT_NE(visita, nullptr);

    // The pause menu's MENÚ (or game over's) leaves for the main menu: the placeholder.
    visita->ir_al_menu();
    juego.pasos(1);
    EXPECT_EQ(arbol.current_screen_path(), Reglas::PANTALLA_MENU);
    ASSERT_NE(dynamic_cast<MenuProvisorio*>(arbol.current_screen()), nullptr);

    // Its SENDERO leads back into the trail.
    arbol.push_event(engine::InputEvent::key_event(Key::Return, true));
    arbol.push_event(engine::InputEvent::key_event(Key::Return, false));
    juego.pasos(3);
    EXPECT_EQ(arbol.current_screen_path(), Reglas::PANTALLA_SENDERO);
    EXPECT_NE(dynamic_cast<comun::Visita*>(arbol.current_screen()), nullptr);
    EXPECT_FALSE(arbol.quit_requested());
}
