/*
 * Opens a trail world as a child visit, waits in update until it has a player, then raises one
 * mound ahead of him and does nothing more.
 */
#include "app/PruebaDeSendero.h"

#include "comun/Visita.h"
#include "senderos/escenas/EscenaSendero.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"

#include <cmath>

namespace app {

PruebaDeSendero::PruebaDeSendero(const std::filesystem::path& datos, int mundo, int semilla)
    : engine::Node("PruebaDeSendero") {
    _visita = static_cast<comun::Visita*>(add_child(senderos::EscenaSendero::crear(datos, mundo, semilla)));
}

void PruebaDeSendero::update(double) {
    if (_termitero) return;
    // Unchecked cast: the visit's constructor has to be a senderos::Mundo.
    auto& sendero = static_cast<senderos::Mundo&>(_visita->constructor());
    const senderos::Velandro* j = sendero.jugador.get();
    if (!j) return;
    _termitero = true;
    // He starts facing the camera, which looks down the path: ahead is behind him.
    const glm::vec3 adelante{-std::sin(j->encare), 0.0f, -std::cos(j->encare)};
    // With encare at 0, adelante is (0, 0, -1), so the mound rises four cells away along negative
    // z.
    sendero.levantar_takuru(j->global_position() + adelante * (4.0f * senderos::Mundo::CELDA));
}

} // namespace app
