#pragma once
#include "engine/platform/AppIdentity.h"

#include <string>

namespace engine {
class App;
class CommandLine;
class SceneTree;
}

namespace app {

// Arma el juego sobre el motor: el mapa de entrada, los servicios y las
// pantallas, y las opciones de línea de comandos propias del juego.
class Juego {
public:
    // La semilla de los senderos cuando nadie da otra.
    static constexpr int SEMILLA_POR_DEFECTO = 1970;

    // Who the game is for the engine: the window's title, the user's folder
    // (Quimbrel/Velandro), the installed data (share/velandro) and the
    // folders that mark the data root.
    static engine::AppIdentity identidad();

    static void agregar_opciones(engine::CommandLine& cli);
    // Comandos que responden sin abrir el juego (volcados y similares).
    // Devuelve true si atendió uno; el código de salida queda en `codigo`.
    static bool atender_comando(const engine::CommandLine& cli, int& codigo);

    // Instala todo en la aplicación ya abierta y elige la primera pantalla.
    static bool instalar(engine::App& app, const engine::CommandLine& cli, std::string& error);

    // Screens that show one piece of the game alone, for looking at it ("prueba/…").
    static void registrar_pruebas(engine::SceneTree& arbol);
};

} // namespace app
