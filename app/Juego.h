#pragma once
#include "engine/platform/AppIdentity.h"

#include <string>

namespace engine {
class App;
class CommandLine;
class SceneTree;
}

namespace app {

// Sets the game up on the engine: the input map, the services and the
// screens, and the game's own command-line options.
class Juego {
public:
    // Who the game is for the engine: the window's title, the user's folder
    // (Quimbrel/Velandro), the installed data (share/velandro) and the
    // folders that mark the data root.
    static engine::AppIdentity identidad();

    static void agregar_opciones(engine::CommandLine& cli);
    // Commands answered without opening the game (dumps and the like).
    // True when it answered one; the exit code is left in `codigo`. A game
    // option with a bad number is answered too: its message, and exit code 2.
    static bool atender_comando(const engine::CommandLine& cli, int& codigo);

    // Installs everything in the started application and picks the first screen.
    static bool instalar(engine::App& app, const engine::CommandLine& cli, std::string& error);

    // Screens that show one piece of the game alone, for looking at it ("prueba/…").
    static void registrar_pruebas(engine::SceneTree& arbol);
};

} // namespace app
