#include "app/Juego.h"

#include "comun/MapaEntrada.h"
#include "engine/core/App.h"
#include "engine/platform/CommandLine.h"

namespace app {

void Juego::agregar_opciones(engine::CommandLine& /*cli*/) {}

bool Juego::atender_comando(const engine::CommandLine& /*cli*/, int& /*codigo*/) { return false; }

bool Juego::instalar(engine::App& app, const engine::CommandLine& /*cli*/, std::string& error) {
    engine::SceneTree& arbol = app.tree();
    comun::MapaEntrada::instalar(arbol.input());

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
