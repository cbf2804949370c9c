#pragma once

namespace engine {
class Input;
}

namespace comun {

// The game's input map: keyboard and gamepad for every named action of both
// modes (their names in Acciones), and the interface's navigation.
class MapaEntrada {
public:
    static void instalar(engine::Input& entrada);
};

} // namespace comun
