#include "app/VistaDeSendero.h"

#include "comun/Visita.h"
#include "senderos/escenas/EscenaSendero.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The path from the entrance to the boss, as the world was built.
std::vector<senderos::Celda> ruta_de(const senderos::Mundo& sendero) {
    return senderos::Grilla::camino(sendero.filas, sendero.info.entrada, sendero.info.jefe);
}

} // namespace

VistaDeSendero::VistaDeSendero(const std::filesystem::path& datos, int mundo, int semilla, int vista)
    : engine::Node("VistaDeSendero"), _vista(std::clamp(vista, 0, VISTAS - 1)) {
    _visita = static_cast<comun::Visita*>(add_child(senderos::EscenaSendero::crear(datos, mundo, semilla)));
}

void VistaDeSendero::update(double) {
    if (_movido || _vista == 0) return;
    auto& sendero = static_cast<senderos::Mundo&>(_visita->constructor());
    if (!sendero.jugador.get()) return;
    _movido = true;
    const std::vector<senderos::Celda> ruta = ruta_de(sendero);
    if (ruta.size() < 2) return;
    const size_t i = std::min(ruta.size() - 2, (ruta.size() - 1) * static_cast<size_t>(_vista) / VISTAS);
    _visita->reaparicion = senderos::Mundo::centro_de(ruta[i]) + glm::vec3(0.0f, 0.2f, 0.0f);
    _visita->cargar(sendero.mundo, true, [this] { _encarar(); });
}

void VistaDeSendero::_encarar() {
    auto& sendero = static_cast<senderos::Mundo&>(_visita->constructor());
    senderos::Velandro* j = sendero.jugador.get();
    senderos::Camara* camara = sendero.camara();
    if (!j || !camara) return;
    const std::vector<senderos::Celda> ruta = ruta_de(sendero);
    const senderos::Celda aqui = senderos::Mundo::celda_de(j->global_position());
    const auto donde = std::find(ruta.begin(), ruta.end(), aqui);
    if (donde == ruta.end() || donde + 1 == ruta.end()) return;
    // He faces the camera, which stands behind him looking on down the path,
    // as at the entrance: the camera takes his facing as when it is made
    // (passing through the front view, which takes it again).
    const senderos::Celda d = *(donde + 1) - *donde;
    j->encare = std::atan2(-float(d.x), -float(d.y));
    const int modo = camara->modo;
    camara->poner_modo(2);
    camara->poner_modo(modo);
}

} // namespace app
