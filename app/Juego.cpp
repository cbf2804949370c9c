#include "app/Juego.h"

#include "comun/Congelador.h"
#include "comun/Guardado.h"
#include "comun/MapaEntrada.h"
#include "engine/core/App.h"
#include "engine/platform/CommandLine.h"

#include <memory>

namespace app {

void Juego::agregar_opciones(engine::CommandLine& /*cli*/) {}

bool Juego::atender_comando(const engine::CommandLine& /*cli*/, int& /*codigo*/) { return false; }

bool Juego::instalar(engine::App& app, const engine::CommandLine& /*cli*/, std::string& error) {
    engine::SceneTree& arbol = app.tree();
    comun::MapaEntrada::instalar(arbol.input());
    arbol.add_service("Guardado", std::make_unique<comun::Guardado>(app.paths().user_dir));
    arbol.add_service("Congelador", std::make_unique<comun::Congelador>());

    const std::string& pedida = app.config().screen;
    if (!pedida.empty()) {
        if (!arbol.change_screen(pedida)) {
            error = "no hay pantalla \"" + pedida + "\"";
            return false;
        }
    }
    return true;
}

} // namespace app
