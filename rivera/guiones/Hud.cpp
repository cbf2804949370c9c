/*
 * Turns touches and clicks into held actions and draws the riverbank's screen controls and gauges.
 * A touch is tried on the pause button first and then on the four buttons; _controles remembers
 * which finger holds which, sliding and lifting change that record, and drawing reads it back to
 * light the held ones. The layout is worked out anew from size() at each use, so hit tests and
 * drawing agree. Hearts, cooldown ring, boss bar, tint and message are drawn by the base class
 * from values handed over here.
 */
#include "rivera/guiones/Hud.h"

#include "comun/Acciones.h"
#include "comun/FormasHud.h"
#include "comun/Paleta.h"
#include "comun/Pausa.h"
#include "comun/Visita.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "rivera/guiones/Mundo.h"
#include "rivera/guiones/Velandro.h"

namespace rivera {

namespace {

using Tipo = engine::InputEvent::Type;
using comun::Acciones;
using comun::ControlesTactiles;

constexpr glm::vec4 RELLENO{0.05f, 0.03f, 0.09f, 0.42f};
constexpr glm::vec4 TOMADO{0.95f, 0.94f, 0.9f, 0.35f};
constexpr glm::vec4 BORDE{0.95f, 0.94f, 0.9f, 0.75f};
constexpr glm::vec4 SIMBOLO{0.95f, 0.94f, 0.9f, 0.85f};

bool cerca(glm::vec2 a, glm::vec2 b, float radio) { return glm::distance(a, b) <= radio; }

} // namespace

Hud::Hud(Mundo& mundo) : comun::Hud("Hud"), _mundo(mundo) {
    _fundido_fijo = FUNDIDO;
    _escape_siempre = true;
}

// Centres are measured from the bottom corners, so the buttons keep their distance to the edges at
// any size: on 1280 by 720, left sits at (96, 624) and jump at (1184, 624). _deslizar takes
// entries 0 and 1 as left and right, so those two must stay first and in this order.
std::array<Hud::Boton, 4> Hud::botones(glm::vec2 p) {
    return {{
        {Acciones::RIVERA_IZQUIERDA, {96.0f, p.y - 96.0f}, RADIO_BOTON, TOQUE_BOTON},
        {Acciones::RIVERA_DERECHA, {222.0f, p.y - 96.0f}, RADIO_BOTON, TOQUE_BOTON},
        {Acciones::RIVERA_SALTAR, {p.x - 96.0f, p.y - 96.0f}, RADIO_BOTON, TOQUE_BOTON},
        {Acciones::RIVERA_RAYO, {p.x - 222.0f, p.y - 70.0f}, RADIO_RAYO, TOQUE_RAYO},
    }};
}

bool Hud::_con_jugador() const { return bool(_mundo.jugador); }

std::unique_ptr<comun::Pausa> Hud::_nueva_pausa() { return std::make_unique<comun::Pausa>(); }

// ---------------------------------------------------------------- input

void Hud::input(const engine::InputEvent& e) {
    // While paused the overlay's buttons serve; nothing here does.
    if (!tree() || !visita() || pausado()) return;
    const bool toque = e.type == Tipo::TouchDown || e.type == Tipo::TouchUp || e.type == Tipo::TouchMove;
    // After the first touch the mouse branch below no longer answers and the touch buttons are
    // drawn; nothing here sets it back.
    if (toque) _tactil = true;
    const glm::vec2 punto = _a_unidades(e.position);
    bool usado = false;
    if (e.type == Tipo::TouchDown) usado = _tocar(e, punto);
    else if (e.type == Tipo::TouchUp) _controles.soltar(_entrada(), e.finger);
    else if (e.type == Tipo::TouchMove) _deslizar(e, punto);
    else if (e.type == Tipo::MouseButton && e.pressed && e.mouse_button == engine::MouseButton::Left &&
             !e.from_touch && !_tactil && cerca(punto, boton_pausa(size()), ALCANCE_PAUSA)) {
        // Clicks that come from a touch are left out above, because the TouchDown has already
        // toggled the pause and a second toggle would undo it.
        alternar_pausa();
        usado = true;
    }
    // Only the pause button uses the event up; a touch that takes a control goes on unhandled.
    if (usado) tree()->set_input_handled();
}

bool Hud::_tocar(const engine::InputEvent& e, glm::vec2 punto) {
    if (cerca(punto, boton_pausa(size()), ALCANCE_PAUSA)) {
        alternar_pausa();
        return true;
    }
    // The first free button whose circle holds the touch takes the finger.
    for (const Boton& b : botones(size()))
        if (_controles.dedo_de(b.accion) == ControlesTactiles::NINGUNO && cerca(punto, b.centro, b.toque)) {
            // The direction buttons' hit circles overlap a little: centres 126 apart, radii of 64.
            // A touch midway, 63 from both, goes to left, or to right while left is held. The
            // break keeps one finger from taking both.
            _controles.tomar(_entrada(), b.accion, e.finger);
            break;
        }
    return false;
}

// Crossing over asks for the drawn radius of 52, not the hit radius of 64. The drawn circles leave
// a gap of 22 between them, so a finger can't be on both and flip direction with each move.
void Hud::_deslizar(const engine::InputEvent& e, glm::vec2 punto) {
    // A finger on one direction button that comes onto the other takes it,
    // even from another finger: the run turns without lifting.
    const std::array<Boton, 4> b = botones(size());
    const Boton& izquierda = b[0];
    const Boton& derecha = b[1];
    if (_controles.dedo_de(izquierda.accion) == e.finger && cerca(punto, derecha.centro, derecha.radio))
        _controles.pasar(_entrada(), e.finger, izquierda.accion, derecha.accion);
    else if (_controles.dedo_de(derecha.accion) == e.finger && cerca(punto, izquierda.centro, izquierda.radio))
        _controles.pasar(_entrada(), e.finger, derecha.accion, izquierda.accion);
}

// ---------------------------------------------------------------- drawing

void Hud::draw_control(engine::Canvas& lienzo) {
    if (_tactil) _dibujar_tactil(lienzo);
    _dibujar_boton_pausa(lienzo, boton_pausa(size()));
    _dibujar_vidas(lienzo);
    _dibujar_avati(lienzo);
    if (const Velandro* j = _mundo.jugador.get()) _dibujar_espera(lienzo, j->espera_rayo, Velandro::ESPERA_RAYO);
    // Every boss that stands counts, awake or not: the bar is there from the level's start.
    _dibujar_barra_de_jefes(lienzo, _mundo.barra_de_jefes(), true);
    _dibujar_tinte(lienzo);
    _dibujar_mensaje(lienzo);
}

void Hud::_dibujar_tactil(engine::Canvas& lienzo) {
    for (const Boton& b : botones(size())) {
        const bool tomado = _controles.dedo_de(b.accion) != ControlesTactiles::NINGUNO;
        lienzo.draw_circle(b.centro, b.radio, tomado ? TOMADO : RELLENO);
        lienzo.draw_ring(b.centro, b.radio, 36, BORDE, 3.0f);
        const glm::vec2 c = b.centro;
        // A string_view compares the text of the names; comparing the char pointers would compare
        // addresses.
        const std::string_view accion = b.accion;
        if (accion == Acciones::RIVERA_IZQUIERDA) {
            const std::array<glm::vec2, 3> t{c + glm::vec2(-16, 0), c + glm::vec2(10, -16), c + glm::vec2(10, 16)};
            lienzo.draw_polygon(t, SIMBOLO);
        } else if (accion == Acciones::RIVERA_DERECHA) {
            const std::array<glm::vec2, 3> t{c + glm::vec2(16, 0), c + glm::vec2(-10, -16), c + glm::vec2(-10, 16)};
            lienzo.draw_polygon(t, SIMBOLO);
        } else if (accion == Acciones::RIVERA_SALTAR) {
            const std::array<glm::vec2, 3> t{c + glm::vec2(0, -18), c + glm::vec2(-15, 5), c + glm::vec2(15, 5)};
            lienzo.draw_polygon(t, SIMBOLO);
        } else {
            // Whatever isn't one of the three actions above gets the lightning sign, so a further
            // button would need its own branch.
            comun::FormasHud::rayo_grande(lienzo, c, glm::vec4(comun::Paleta::ORO, 1.0f));
        }
    }
}

} // namespace rivera
