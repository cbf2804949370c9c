/*
 * Turns mouse clicks and touches into pause, camera and player actions, and draws the trail's
 * display over the game. Each event is converted to the display's own units, then tested against
 * button positions worked out from the current screen size, the same ones the drawing uses. The
 * first touch sets `_tactil`, which turns on the drawn touch controls and makes the mouse path
 * stand aside. Fingers are tracked in `_controles`, while the stick's origin and tip kept here
 * link the drag handling to the drawn knob.
 */
#include "senderos/guiones/Hud.h"

#include "comun/Acciones.h"
#include "comun/FormasHud.h"
#include "comun/Paleta.h"
#include "comun/Pausa.h"
#include "comun/Visita.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Mundo.h"
#include "senderos/guiones/Velandro.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace senderos {

namespace {

using Tipo = engine::InputEvent::Type;
using comun::Acciones;
using comun::Paleta;

// The jump circle (52 + 14 = 66) and the lightning circle (52 + 6 = 58) overlap, as their centres
// are about 115 apart. `_tocar` tests jump first, so jump wins a tap in the shared strip.
constexpr float TOQUE_SALTO = Hud::RADIO_BOTON + 14.0f;
constexpr float TOQUE_RAYO = Hud::RADIO_BOTON + 6.0f;
constexpr glm::vec2 PALANCA_QUIETA{170.0f, -150.0f};  // y from the bottom edge

constexpr glm::vec4 RELLENO{0.05f, 0.03f, 0.09f, 0.42f};
constexpr glm::vec4 BORDE{0.95f, 0.94f, 0.9f, 0.75f};
constexpr glm::vec4 SIMBOLO{0.95f, 0.94f, 0.9f, 0.85f};
constexpr glm::vec4 TONO{0.95f, 0.94f, 0.9f, 0.9f};
constexpr glm::vec4 VELO{0.05f, 0.04f, 0.09f, 0.62f};

glm::vec4 opaco(glm::vec3 c, float a = 1.0f) { return {c, a}; }

bool cerca(glm::vec2 a, glm::vec2 b, float radio) { return glm::distance(a, b) <= radio; }

} // namespace

// The world is held by reference, so it must outlive this HUD.
Hud::Hud(Mundo& mundo) : comun::Hud("Hud"), _mundo(mundo) {
    // Each axis names its negative action first: left before right, back before forward.
    // `_arrastrar` sends its vector with the same signs.
    _controles.poner_palanca({Acciones::IZQUIERDA, Acciones::DERECHA, Acciones::ATRAS, Acciones::ADELANTE});
    _controles.poner_mirada({Acciones::MIRAR_IZQ, Acciones::MIRAR_DER, Acciones::MIRAR_ABAJO, Acciones::MIRAR_ARRIBA});
}

bool Hud::_con_jugador() const { return bool(_mundo.jugador); }

std::unique_ptr<comun::Pausa> Hud::_nueva_pausa() {
    auto nueva = std::make_unique<comun::Pausa>();
    nueva->con_titulo = false;  // the veil and "EN PAUSA" are drawn here
    if (Camara* c = _mundo.camara()) {
        nueva->camara_texto = c->texto();
        nueva->camara.connect(this, [this] {
            // Looked up again at each press, since the camera found when the overlay was built may
            // be gone by then.
            Camara* cam = _mundo.camara();
            if (!cam) return;
            const std::string texto = cam->siguiente();
            if (comun::Pausa* p = pausa()) p->poner_camara(texto);
        });
    }
    return nueva;
}

void Hud::_cambiar_camara() {
    Camara* c = _mundo.camara();
    if (!c) return;
    avisar("Cámara", c->siguiente(), 1.6);
}

// ---------------------------------------------------------------- input

void Hud::input(const engine::InputEvent& e) {
    if (!tree()) return;
    // A finger lifted always lets go of what it held, so nothing stays pressed.
    if (e.type == Tipo::TouchUp) {
        _controles.soltar(_entrada(), e.finger);
        return;
    }
    // Tested only after finger lifts are dealt with, so a lift still releases its control when the
    // HUD is not attending.
    if (!_atento()) return;
    const glm::vec2 punto = _a_unidades(e.position);
    bool usado = false;
    if (e.type == Tipo::MouseButton) usado = _raton(e, punto);
    else if (e.type == Tipo::TouchDown) usado = _tocar(e, punto);
    else if (e.type == Tipo::TouchMove) _arrastrar(e, punto);
    // Moves never set `usado`, so a drag stays unhandled even when it drives the stick or the
    // look.
    if (usado) tree()->set_input_handled();
}

bool Hud::_raton(const engine::InputEvent& e, glm::vec2 punto) {
    // Taps made into mouse clicks belong to the touch handling.
    if (e.from_touch || _tactil || tree()->platform().is_mouse_captured()) return false;
    if (e.mouse_button != engine::MouseButton::Left || !e.pressed) return false;
    const glm::vec2 pantalla = size();
    // Tested whether paused or not, so the same button also resumes.
    if (cerca(punto, boton_pausa(pantalla), CLIC_ARRIBA)) {
        alternar_pausa();
        return true;
    }
    if (!pausado() && cerca(punto, boton_camara(pantalla), CLIC_ARRIBA)) {
        _cambiar_camara();
        return true;
    }
    return false;
}

bool Hud::_tocar(const engine::InputEvent& e, glm::vec2 punto) {
    // Set before any button test, so even a tap that hits nothing brings up the touch controls.
    _tactil = true;
    const glm::vec2 pantalla = size();
    if (cerca(punto, boton_pausa(pantalla), TOQUE_ARRIBA)) {
        alternar_pausa();
        return true;
    }
    if (!pausado() && cerca(punto, boton_camara(pantalla), TOQUE_ARRIBA)) {
        _cambiar_camara();
        return true;
    }
    if (pausado()) {
        comun::Pausa* p = pausa();
        // Returning false leaves the event unhandled, and `alternar_pausa` must not run here or
        // the pause would end under the pressed button.
        if (p && p->botones_en(punto)) return false;  // the overlay's button takes the tap
        alternar_pausa();
        return true;
    }
    engine::Input& entrada = _entrada();
    // A second finger on a held button is ignored, and moves nothing else either.
    if (cerca(punto, boton_salto(pantalla), TOQUE_SALTO)) {
        _controles.tomar(entrada, Acciones::SALTAR, e.finger);
        return true;
    }
    if (cerca(punto, boton_rayo(pantalla), TOQUE_RAYO)) {
        _controles.tomar(entrada, Acciones::RAYO, e.finger);
        return true;
    }
    if (punto.x < pantalla.x / 2.0f) {
        // The stick is centred wherever the finger lands. A finger that is refused leaves the
        // origin alone, or the held stick would jump.
        if (_controles.tomar_palanca(entrada, e.finger)) _origen_palanca = _punta_palanca = punto;
        return true;
    }
    _controles.tomar_mirada(e.finger);
    return true;
}

void Hud::_arrastrar(const engine::InputEvent& e, glm::vec2 punto) {
    // NINGUNO means no finger, so it must not be matched with a control that nobody holds.
    if (e.finger == comun::ControlesTactiles::NINGUNO) return;
    if (e.finger == _controles.dedo_palanca()) {
        _punta_palanca = punto;
        const glm::vec2 desvio = (_punta_palanca - _origen_palanca) / RADIO_PALANCA;
        // Dragging 48 right and 96 up gives a `desvio` of (0.5, -1), sent as (0.5, 1).
        _controles.mover_palanca(_entrada(), {desvio.x, -desvio.y});  // up on the screen is forward
    } else if (e.finger == _controles.dedo_mirada()) {
        // Dragging down looks down, as the look stick held down would.
        const glm::vec2 giro = _a_unidades(e.relative) * SENS_TACTIL;
        // A drag of 100 right and 50 down gives (0.42, 0.21), sent as (0.42, -0.21).
        _controles.mirar(_entrada(), {giro.x, -giro.y});
    }
}

// ---------------------------------------------------------------- drawing

void Hud::draw_control(engine::Canvas& lienzo) {
    _dibujar_vidas(lienzo);
    _dibujar_avati(lienzo);
    if (const Velandro* j = _mundo.jugador.get()) _dibujar_espera(lienzo, j->espera_rayo, Velandro::ESPERA_RAYO);
    // One bar for all the awake bosses together.
    _dibujar_barra_de_jefes(lienzo, _mundo.jefes.barra(true), false);
    _dibujar_tinte(lienzo);
    if (_tactil) _dibujar_tactil(lienzo);
    // Drawn after the bars and touch controls so that the veil dims them; the message comes later
    // and stays bright.
    _dibujar_botones_y_velo(lienzo);
    _dibujar_mensaje(lienzo);
}

void Hud::_dibujar_tactil(engine::Canvas& lienzo) {
    const glm::vec2 pantalla = size();
    const bool palanca = _controles.palanca_tomada();
    // A free stick rests near the lower left corner: on a screen 720 high, at (170, 570).
    const glm::vec2 base = palanca ? _origen_palanca : glm::vec2(PALANCA_QUIETA.x, pantalla.y + PALANCA_QUIETA.y);
    glm::vec2 perilla = base;
    if (palanca) {
        const glm::vec2 d = _punta_palanca - base;
        const float largo = glm::length(d);
        // The knob stops at the rim: a drag of 192 is scaled by 96 / 192. The division runs only
        // for lengths above 96, so a zero length never reaches it.
        perilla = largo > RADIO_PALANCA ? base + d * (RADIO_PALANCA / largo) : _punta_palanca;
    }
    lienzo.draw_circle(base, RADIO_PALANCA, RELLENO);
    lienzo.draw_ring(base, RADIO_PALANCA, 48, BORDE, 3.0f);
    lienzo.draw_circle(perilla, 38.0f, {0.95f, 0.94f, 0.9f, palanca ? 0.55f : 0.35f});
    lienzo.draw_ring(perilla, 38.0f, 32, BORDE, 2.5f);

    const glm::vec2 salto = boton_salto(pantalla);
    // The button stays lit for as long as a finger holds the jump action.
    const bool saltando = _controles.dedo_de(Acciones::SALTAR) != comun::ControlesTactiles::NINGUNO;
    lienzo.draw_circle(salto, RADIO_BOTON, saltando ? glm::vec4(0.95f, 0.94f, 0.9f, 0.35f) : RELLENO);
    lienzo.draw_ring(salto, RADIO_BOTON, 36, BORDE, 3.0f);
    const std::array<glm::vec2, 3> flecha{salto + glm::vec2(0, -18), salto + glm::vec2(-15, 5),
                                          salto + glm::vec2(15, 5)};
    lienzo.draw_polygon(flecha, SIMBOLO);

    const glm::vec2 rayo = boton_rayo(pantalla);
    // Drawn smaller than it answers: a radius of about 42.6 against a touch radius of 58.
    lienzo.draw_circle(rayo, RADIO_BOTON * 0.82f, RELLENO);
    lienzo.draw_ring(rayo, RADIO_BOTON * 0.82f, 36, BORDE, 3.0f);
    comun::FormasHud::rayo_grande(lienzo, rayo, opaco(Paleta::ORO));
}

void Hud::_dibujar_botones_y_velo(engine::Canvas& lienzo) {
    const glm::vec2 pantalla = size();
    _dibujar_boton_pausa(lienzo, boton_pausa(pantalla));
    // The camera button is drawn only while playing, which matches the input code ignoring it
    // during a pause.
    if (!pausado()) {
        const glm::vec2 ojo = boton_camara(pantalla);
        comun::FormasHud::boton_redondo(lienzo, ojo);
        comun::FormasHud::ojo(lienzo, ojo, TONO);
        return;
    }
    // The pause button is already drawn, so the veil covers it too, while the texts below go on
    // top.
    lienzo.draw_rect({{0.0f, 0.0f}, pantalla}, VELO);
    draw_text_centered(lienzo, {pantalla.x / 2.0f, 0.46f * pantalla.y}, "EN PAUSA", 42.0f, opaco(Paleta::ORO));
    draw_text_centered(lienzo, {pantalla.x / 2.0f, 0.46f * pantalla.y + 34.0f},
                       _tactil ? "tocá la pantalla para seguir" : "P o Esc para seguir · MENÚ para cambiar de modo",
                       20.0f, opaco(Paleta::BONE));
}

} // namespace senderos
