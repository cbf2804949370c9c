#include "comun/MapaEntrada.h"

#include "engine/input/Input.h"

namespace comun {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;

namespace {
// Los ejes del stick se leen con una zona muerta chica: el movimiento es analógico.
constexpr float ZONA_MUERTA_STICK = 0.2f;

void direccion(engine::Input& e, const char* accion, std::initializer_list<Key> teclas, PadButton cruceta,
               PadAxis eje, int signo) {
    e.add_action(accion, ZONA_MUERTA_STICK);
    for (Key k : teclas) e.bind_key(accion, k);
    if (cruceta != PadButton::Invalid) e.bind_pad_button(accion, cruceta);
    e.bind_pad_axis(accion, eje, signo);
}
} // namespace

void MapaEntrada::instalar(engine::Input& e) {
    // Sendero: WASD o flechas, salto con espacio, rayo con F.
    direccion(e, "izquierda", {Key::A, Key::Left}, PadButton::DpadLeft, PadAxis::LeftX, -1);
    direccion(e, "derecha", {Key::D, Key::Right}, PadButton::DpadRight, PadAxis::LeftX, +1);
    direccion(e, "adelante", {Key::W, Key::Up}, PadButton::DpadUp, PadAxis::LeftY, -1);
    direccion(e, "atras", {Key::S, Key::Down}, PadButton::DpadDown, PadAxis::LeftY, +1);
    e.bind_key("saltar", Key::Space);
    e.bind_pad_button("saltar", PadButton::A);
    e.bind_key("rayo", Key::F);
    e.bind_pad_button("rayo", PadButton::X);
    e.bind_pad_button("rayo", PadButton::RightShoulder);
    // Mirar: stick derecho, o Q/E y J/L a los lados, I y K arriba y abajo.
    direccion(e, "mirar_izq", {Key::Q, Key::J}, PadButton::Invalid, PadAxis::RightX, -1);
    direccion(e, "mirar_der", {Key::E, Key::L}, PadButton::Invalid, PadAxis::RightX, +1);
    direccion(e, "mirar_arriba", {Key::I}, PadButton::Invalid, PadAxis::RightY, -1);
    direccion(e, "mirar_abajo", {Key::K}, PadButton::Invalid, PadAxis::RightY, +1);

    // Rivera: de costado, izquierda y derecha; se salta también con W o flecha arriba.
    direccion(e, "rivera_izquierda", {Key::A, Key::Left}, PadButton::DpadLeft, PadAxis::LeftX, -1);
    direccion(e, "rivera_derecha", {Key::D, Key::Right}, PadButton::DpadRight, PadAxis::LeftX, +1);
    for (Key k : {Key::Space, Key::W, Key::Up}) e.bind_key("rivera_saltar", k);
    e.bind_pad_button("rivera_saltar", PadButton::A);
    e.bind_key("rivera_rayo", Key::F);
    e.bind_pad_button("rivera_rayo", PadButton::X);
    e.bind_pad_button("rivera_rayo", PadButton::RightShoulder);

    engine::add_ui_navigation_actions(e);
}

} // namespace comun
