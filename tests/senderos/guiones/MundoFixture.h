#pragma once
// A trail world screen (a visit of the trail world) in a headless tree with
// the real services, as the game runs it, in a temporary user folder.
#include "comun/Congelador.h"
#include "comun/Guardado.h"
#include "comun/MapaEntrada.h"
#include "comun/Musica.h"
#include "comun/Sonido.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneTree.h"
#include "comun/Hud.h"
#include "comun/Visita.h"
#include "senderos/escenas/EscenaSendero.h"
#include "senderos/guiones/Mundo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace pruebas_sendero {

struct MundoFixture : ::testing::Test {
    testing_support::TempDir usuario;
    testing_support::TempDir datos;
    engine::Mixer mezclador{48000};
    std::unique_ptr<engine::SceneTree> arbol = std::make_unique<engine::SceneTree>();
    comun::Guardado* guardado = nullptr;
    comun::Musica* musica = nullptr;
    comun::Sonido* sonido = nullptr;

    MundoFixture() {
        std::filesystem::create_directories(datos.path() / "senderos" / "datos");
        std::filesystem::create_directories(datos.path() / "rivera" / "datos");
        comun::MapaEntrada::instalar(arbol->input());
        guardado = arbol->add_service("Guardado", std::make_unique<comun::Guardado>(usuario.path()));
        guardado->crear("Ana");  // progress and journey belong to a profile
        arbol->add_service("Congelador", std::make_unique<comun::Congelador>());
        sonido = arbol->add_service("Sonido", std::make_unique<comun::Sonido>(mezclador));
        musica = arbol->add_service("Musica", std::make_unique<comun::Musica>(mezclador));
    }
    ~MundoFixture() override { arbol.reset(); }

    // The visit the screen is, once opened.
    comun::Visita* visita = nullptr;

    // Opens the world screen (a visit of the trail world) and runs the frame
    // in which it loads; gives the trail world.
    senderos::Mundo* abrir(int mundo = 1, int semilla = 1970) {
        arbol->change_screen_to(senderos::EscenaSendero::crear(datos.path(), mundo, semilla), "senderos/mundo");
        arbol->frame(1.0 / 60);  // the screen enters at the end of this frame, and loads then
        visita = static_cast<comun::Visita*>(arbol->current_screen());
        return static_cast<senderos::Mundo*>(&visita->constructor());
    }

    // Asks the visit for a load and runs the frame at whose end it happens.
    void cargar(int mundo, bool desde_bandera = false) {
        visita->cargar(mundo, desde_bandera);
        arbol->frame(1.0 / 60);
    }
    comun::Hud* hud() const { return visita ? visita->hud() : nullptr; }

    void escribir_datos(const std::string& json) {
        std::ofstream(datos.path() / "senderos" / "datos" / "senderos.json") << json;
    }

    template <class T>
    static T* hijo(engine::Node* padre, const std::string& nombre) {
        return padre ? dynamic_cast<T*>(padre->find_child(nombre)) : nullptr;
    }
};

} // namespace pruebas_sendero
