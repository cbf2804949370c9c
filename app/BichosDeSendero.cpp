/*
 * Opens a trail world as a child visit and, once its player exists, looks along the path from the
 * entrance to the boss for the first critter standing on it. It then moves the return point short
 * of that critter and reloads the same world.
 */
#include "app/BichosDeSendero.h"

#include "comun/Hud.h"
#include "comun/Visita.h"
#include "senderos/escenas/EscenaSendero.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"

#include <vector>

namespace app {

BichosDeSendero::BichosDeSendero(const std::filesystem::path& datos, int mundo, int semilla)
    : engine::Node("BichosDeSendero") {
    _visita = static_cast<comun::Visita*>(add_child(senderos::EscenaSendero::crear(datos, mundo, semilla)));
}

void BichosDeSendero::update(double) {
    if (_movido) return;
    auto& sendero = static_cast<senderos::Mundo&>(_visita->constructor());
    if (!sendero.jugador.get()) return;
    // Set before the search, so it runs once whether or not a critter is found.
    _movido = true;
    const std::vector<senderos::Celda> ruta =
        senderos::Grilla::camino(sendero.filas, sendero.info.entrada, sendero.info.jefe);
    // The first path cell, past the first few, that a critter stands on.
    for (size_t i = ANTES + 1; i < ruta.size(); ++i)
        for (const auto& r : sendero.bichos)
            if (const comun::VistaDeBicho* bicho = r.get();
                bicho && senderos::Mundo::celda_de(bicho->posicion()) == ruta[i]) {
                // The search starts at index 4, so this index is at least 1 and never the entrance
                // itself: a critter on cell 9 puts him on cell 6. A path of four cells or fewer
                // leaves the world as it opened.
                _visita->reaparicion = senderos::Mundo::centro_de(ruta[i - ANTES]) + glm::vec3(0.0f, 0.2f, 0.0f);
                // Without the reload's message over the picture.
                _visita->cargar(sendero.mundo, true, [this] {
                    if (comun::Hud* hud = _visita->hud()) hud->avisar("", "", 0.0);
                });
                return;
            }
}

} // namespace app
