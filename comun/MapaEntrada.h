#pragma once

namespace engine {
class Input;
}

namespace comun {

// El mapa de entrada del juego: teclado y mando para cada acción con nombre
// de los dos modos, y la navegación de la interfaz.
class MapaEntrada {
public:
    static void instalar(engine::Input& entrada);
};

} // namespace comun
