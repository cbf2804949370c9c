#include "rivera/guiones/Hud.h"

#include "comun/Pausa.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Platform.h"
#include "rivera/guiones/Mundo.h"
#include "rivera/guiones/Velandro.h"

namespace rivera {

namespace {
using Tipo = engine::InputEvent::Type;
} // namespace

Hud::Hud(Mundo& mundo) : comun::Hud("Hud"), _mundo(mundo) {}

bool Hud::_con_jugador() const { return bool(_mundo.jugador); }

std::unique_ptr<comun::Pausa> Hud::_nueva_pausa() { return std::make_unique<comun::Pausa>(); }

void Hud::input(const engine::InputEvent& e) {
    if (!tree() || !_atento()) return;
    const bool toque = e.type == Tipo::TouchDown;
    const bool clic = e.type == Tipo::MouseButton && e.pressed && e.mouse_button == engine::MouseButton::Left &&
                      !e.from_touch && !tree()->platform().is_mouse_captured();
    if (!toque && !clic) return;
    if (toque) _tactil = true;
    const glm::vec2 punto = _a_unidades(e.position);
    if (glm::distance(punto, boton_pausa(size())) > (toque ? TOQUE_ARRIBA : CLIC_ARRIBA)) return;
    alternar_pausa();
    tree()->set_input_handled();
}

void Hud::draw_control(engine::Canvas& lienzo) {
    _dibujar_vidas(lienzo);
    _dibujar_avati(lienzo);
    if (const Velandro* j = _mundo.jugador.get()) _dibujar_espera(lienzo, j->espera_rayo, Velandro::ESPERA_RAYO);
    _dibujar_tinte(lienzo);
    if (!pausado()) _dibujar_boton_pausa(lienzo, boton_pausa(size()));
    _dibujar_mensaje(lienzo);
}

} // namespace rivera
