#include "comun/MapaEntrada.h"

#include "comun/Acciones.h"
#include "engine/input/Input.h"

namespace comun {

using A = Acciones;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

namespace {
// Stick axes are read with a small dead zone: movement is analogue.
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
    // Trail: WASD or arrows, jump with Space, lightning with F.
    direccion(e, A::IZQUIERDA, {Key::A, Key::Left}, PadButton::DpadLeft, PadAxis::LeftX, -1);
    direccion(e, A::DERECHA, {Key::D, Key::Right}, PadButton::DpadRight, PadAxis::LeftX, +1);
    direccion(e, A::ADELANTE, {Key::W, Key::Up}, PadButton::DpadUp, PadAxis::LeftY, -1);
    direccion(e, A::ATRAS, {Key::S, Key::Down}, PadButton::DpadDown, PadAxis::LeftY, +1);
    e.bind_key(A::SALTAR, Key::Space);
    e.bind_pad_button(A::SALTAR, PadButton::A);
    e.bind_key(A::RAYO, Key::F);
    e.bind_pad_button(A::RAYO, PadButton::X);
    e.bind_pad_button(A::RAYO, PadButton::RightShoulder);
    // Looking: right stick, or Q/E and J/L to the sides, I and K up and down.
    direccion(e, A::MIRAR_IZQ, {Key::Q, Key::J}, PadButton::Invalid, PadAxis::RightX, -1);
    direccion(e, A::MIRAR_DER, {Key::E, Key::L}, PadButton::Invalid, PadAxis::RightX, +1);
    direccion(e, A::MIRAR_ARRIBA, {Key::I}, PadButton::Invalid, PadAxis::RightY, -1);
    direccion(e, A::MIRAR_ABAJO, {Key::K}, PadButton::Invalid, PadAxis::RightY, +1);

    // Riverbank: side-on, left and right; W or the up arrow jump too.
    direccion(e, A::RIVERA_IZQUIERDA, {Key::A, Key::Left}, PadButton::DpadLeft, PadAxis::LeftX, -1);
    direccion(e, A::RIVERA_DERECHA, {Key::D, Key::Right}, PadButton::DpadRight, PadAxis::LeftX, +1);
    for (Key k : {Key::Space, Key::W, Key::Up}) e.bind_key(A::RIVERA_SALTAR, k);
    e.bind_pad_button(A::RIVERA_SALTAR, PadButton::A);
    e.bind_key(A::RIVERA_RAYO, Key::F);
    e.bind_pad_button(A::RIVERA_RAYO, PadButton::X);
    e.bind_pad_button(A::RIVERA_RAYO, PadButton::RightShoulder);

    engine::add_ui_navigation_actions(e);
}

} // namespace comun
