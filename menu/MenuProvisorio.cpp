/*
 * Builds a centred title screen with two buttons, one leading to the trail world screen and one
 * quitting the game. ready() first puts the tree, the pointer and the music in a known state, then
 * adds the widgets and keeps refs to both buttons. Both ways out, and the platform's back request
 * too, pass through _saliendo, so a second request is dropped once one is under way. A navigation
 * press that reaches unhandled_input() brings back a lost focus.
 */
#include "menu/MenuProvisorio.h"

#include "comun/BotonDeCartel.h"
#include "comun/Musica.h"
#include "comun/Paleta.h"
#include "comun/Reglas.h"
#include "comun/Servicios.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Spacer.h"

#include <string_view>

namespace menu {

namespace {

constexpr glm::vec3 ORO = comun::Paleta::ORO;
constexpr glm::vec3 BONE = comun::Paleta::BONE;
constexpr glm::vec3 TEAL = comun::Paleta::TEAL;

// The overlays' buttons, a little larger.
constexpr comun::BotonDeCartel::Estilo ESTILO{
    {220.0f, 64.0f}, 26.0f, 14.0f, {0.14f, 0.09f, 0.18f, 0.9f}, {0.24f, 0.15f, 0.26f, 1.0f}, true};

engine::Label* linea(engine::Control& caja, const char* texto, float tamano, glm::vec3 color) {
    auto* l = caja.add<engine::Label>(texto, tamano, glm::vec4(color, 1.0f));
    l->set_align(engine::Align::Center);
    return l;
}

} // namespace

// Makes only the settings that need no tree; whatever touches the tree, the platform or the
// services waits for ready().
MenuProvisorio::MenuProvisorio() : engine::Control("MenuProvisorio") {
    set_full_rect();
    set_mouse_filter(engine::MouseFilter::Stop);
    // It must answer even when it arrives over a paused game.
    set_process_mode(engine::ProcessMode::Always);
}

void MenuProvisorio::ready() {
    if (engine::SceneTree* arbol = tree()) {
        arbol->set_paused(false);
        arbol->platform().set_mouse_captured(false);
        arbol->platform().set_mouse_visible(true);
    }
    // The music service may be absent, and the screen is then built all the same.
    if (comun::Musica* musica = comun::Servicios::musica(*this)) musica->callar();

    auto* caja = add<engine::BoxContainer>(engine::Orientation::Vertical);
    caja->set_full_rect();
    caja->set_alignment(engine::Align::Center);
    caja->set_separation(12.0f);

    linea(*caja, TITULO, 64.0f, ORO);
    caja->add<engine::Spacer>(glm::vec2(0.0f, 8.0f));
    linea(*caja, AVISO, 24.0f, BONE);
    linea(*caja, AVISO_2, 24.0f, BONE);
    caja->add<engine::Spacer>(glm::vec2(0.0f, 28.0f));

    auto* fila = caja->add<engine::BoxContainer>(engine::Orientation::Horizontal);
    fila->set_alignment(engine::Align::Center);
    fila->set_separation(20.0f);
    engine::Button* sendero = comun::BotonDeCartel::agregar(*fila, SENDERO, TEAL, ESTILO);
    engine::Button* salir = comun::BotonDeCartel::agregar(*fila, SALIR, ORO, ESTILO);
    sendero->pressed.connect(this, [this] { _ir_al_sendero(); });
    salir->pressed.connect(this, [this] { _salir_del_juego(); });
    // Kept because unhandled_input() needs the button long after this method ends, and tests it
    // for null first.
    _sendero.reset(sendero);
    _salir.reset(salir);
    // With the focus already here, an accept press works at once, without a navigation press
    // before it.
    sendero->grab_focus();
}

void MenuProvisorio::atras() { _salir_del_juego(); }

void MenuProvisorio::_ir_al_sendero() {
    if (_saliendo || !tree()) return;
    // Takes the answer of change_screen(): a false one leaves the button usable for another try, a
    // true one blocks both buttons and back.
    _saliendo = tree()->change_screen(comun::Reglas::PANTALLA_SENDERO);
}

void MenuProvisorio::_salir_del_juego() {
    if (_saliendo || !tree()) return;
    // Set before quit(), so a further request stops at the guard above. Nothing clears it again.
    _saliendo = true;
    tree()->quit();
}

void MenuProvisorio::unhandled_input(const engine::InputEvent& evento) {
    // Focus recovery: with nothing focused, a navigation press focuses SENDERO.
    engine::SceneTree* arbol = tree();
    engine::Button* sendero = _sendero.get();
    if (!arbol || !sendero) return;
    const engine::Gui* gui = engine::Gui::of(*arbol);
    // A focused control keeps its focus and the press stays unhandled. Without a Gui the test is
    // skipped and the loop below still runs.
    if (gui && gui->focused()) return;
    static constexpr std::string_view NAVEGACION[] = {engine::UI_UP,     engine::UI_DOWN,   engine::UI_LEFT,
                                                       engine::UI_RIGHT,  engine::UI_ACCEPT, engine::UI_FOCUS_NEXT};
    for (std::string_view accion : NAVEGACION) {
        bool apretada = false;
        // The call fills apretada, so it has to stand first in the condition. Releases and key
        // repeats match no branch, so holding a key down does not grab the focus.
        if (arbol->input().is_action_event(evento, accion, &apretada) && apretada && !evento.repeat) {
            sendero->grab_focus();
            arbol->set_input_handled();
            return;
        }
    }
}

void MenuProvisorio::draw_control(engine::Canvas& lienzo) {
    lienzo.draw_rect(engine::Rect2{{0.0f, 0.0f}, size()}, FONDO);
}

} // namespace menu
