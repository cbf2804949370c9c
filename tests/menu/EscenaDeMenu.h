#pragma once
// The tree as the game has it around the menu: the interface, the save store,
// the sound and the music, the intro, the menu and the riverbank placeholder
// registered on a data folder of stand-in assets, and stand-in world screens.
#include "comun/Guardado.h"
#include "comun/Musica.h"
#include "comun/Reglas.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/audio/Mixer.h"
#include "menu/Intro.h"
#include "menu/Menu.h"
#include "tests/menu/DatosDeMenu.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiScene.h"

#include <memory>
#include <string>

namespace testing_support {

struct SenderoFalso : engine::Node {
    SenderoFalso() : engine::Node("SenderoFalso") {}
};

struct RiveraFalsa : engine::Node {
    RiveraFalsa() : engine::Node("RiveraFalsa") {}
};

// The mixer outlives the tree, whose services and menu hold it.
struct ConMezclador {
    engine::Mixer mezclador{48000};
};

struct EscenaDeMenu : ConMezclador, UiScene {
    DatosDeMenu datos;
    TempDir usuario;
    comun::Guardado* guardado = nullptr;
    comun::Musica* musica = nullptr;
    int menus_abiertos = 0;

    // `archivo`: a save file already in the user's folder when the game starts.
    explicit EscenaDeMenu(DatosDeMenu::Partes partes = {}, bool primera_vez = true, const std::string& archivo = "")
        : datos(partes) {
        if (primera_vez) menu::Menu::clip_visto = false;
        if (!archivo.empty()) write_file(usuario.path() / comun::Guardado::ARCHIVO, archivo);
        guardado = tree.add_service(comun::Servicios::GUARDADO, std::make_unique<comun::Guardado>(usuario.path()));
        tree.add_service(comun::Servicios::SONIDO, std::make_unique<comun::Sonido>(mezclador));
        musica = tree.add_service(comun::Servicios::MUSICA, std::make_unique<comun::Musica>(mezclador));
        const std::filesystem::path ruta = datos.ruta();
        tree.register_screen(comun::Reglas::PANTALLA_INTRO, [ruta] { return std::make_unique<menu::Intro>(ruta); });
        tree.register_screen(comun::Reglas::PANTALLA_MENU, [this, ruta] {
            ++menus_abiertos;
            return std::make_unique<menu::Menu>(ruta, &mezclador);
        });
        tree.register_screen(comun::Reglas::PANTALLA_SENDERO, [] { return std::make_unique<SenderoFalso>(); });
        tree.register_screen(comun::Reglas::PANTALLA_RIVERA, [] { return std::make_unique<RiveraFalsa>(); });
    }

    // Opens a screen now (the change happens at the end of a frame).
    void abrir(const char* ruta) {
        EXPECT_TRUE(tree.change_screen(ruta));
        frame();
    }
    menu::Menu* menu() const { return dynamic_cast<menu::Menu*>(tree.current_screen()); }
    void segundos(double s) {
        for (int i = 0; i < int(s * 60.0 + 0.5); ++i) frame();
    }
    void tocar_tecla(engine::Key k) { key(k); }
    // Any press: a key going down and up.
    void cualquier_tecla() { key(engine::Key::Space); }
    void atras() {
        tree.push_event(engine::InputEvent::notice_event(engine::Notice::BackRequest));
        frame();
    }
};

} // namespace testing_support
