/*
 * Shows a notice that the riverbank is not ready, with a single button back to the main menu.
 * ready() resumes the game, frees the pointer, stacks the texts and focuses the button. The button
 * and the platform's back request share _volver_al_menu(), whose flag lets one accepted change of
 * screen through. unhandled_input() returns a lost focus to the button.
 */
#include "menu/RiveraPendiente.h"

#include "comun/Reglas.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Spacer.h"
#include "menu/BotonBloque.h"
#include "menu/BotonDeMenu.h"
#include "menu/Menu.h"

#include <string_view>

namespace menu {

RiveraPendiente::RiveraPendiente() : engine::Control("RiveraPendiente") {
    set_full_rect();
    set_mouse_filter(engine::MouseFilter::Stop);
    set_process_mode(engine::ProcessMode::Always);
}

// The pause and the pointer belong to the tree and the platform, not to this screen, so they are
// set here whatever the screen before left behind.
void RiveraPendiente::ready() {
    if (engine::SceneTree* arbol = tree()) {
        arbol->set_paused(false);
        arbol->platform().set_mouse_captured(false);
        arbol->platform().set_mouse_visible(true);
    }
    auto* caja = add<engine::BoxContainer>(engine::Orientation::Vertical);
    caja->set_full_rect();
    caja->set_alignment(engine::Align::Center);
    caja->set_separation(12.0f);
    // Takes the colour as RGB and adds full opacity; the labels are not kept, since nothing
    // changes them later.
    auto linea = [caja](const char* texto, float tamano, glm::vec3 color) {
        caja->add<engine::Label>(texto, tamano, glm::vec4(color, 1.0f))->set_align(engine::Align::Center);
    };
    linea(TITULO, 64.0f, BotonBloque::ORO);
    caja->add<engine::Spacer>(glm::vec2(0.0f, 8.0f));
    linea(AVISO, 26.0f, BotonBloque::BLANCO);
    linea(AVISO_2, 26.0f, BotonBloque::BLANCO);
    caja->add<engine::Spacer>(glm::vec2(0.0f, 28.0f));
    auto* volver = caja->add<BotonDeMenu>(VOLVER);
    volver->set_min_size({300.0f, 60.0f});
    volver->set_size_flags(engine::SizeFlag::Center, engine::SizeFlag::Center);
    volver->pressed.connect(this, [this] { _volver_al_menu(); });
    _volver.reset(volver);
    volver->grab_focus();
}

void RiveraPendiente::atras() { _volver_al_menu(); }

void RiveraPendiente::_volver_al_menu() {
    if (_saliendo || !tree()) return;
    // If the change is refused the flag stays false, so the player can press again.
    _saliendo = tree()->change_screen(comun::Reglas::PANTALLA_MENU);
}

void RiveraPendiente::unhandled_input(const engine::InputEvent& evento) {
    // With nothing focused, a navigation press focuses the way back.
    engine::SceneTree* arbol = tree();
    engine::Button* volver = _volver.get();
    if (!arbol || !volver) return;
    const engine::Gui* gui = engine::Gui::of(*arbol);
    if (gui && gui->focused()) return;
    // Accept is in the list too: with nothing focused, it gives the button the focus through this
    // path and does not call _volver_al_menu().
    static constexpr std::string_view NAVEGACION[] = {engine::UI_UP,     engine::UI_DOWN,   engine::UI_LEFT,
                                                       engine::UI_RIGHT,  engine::UI_ACCEPT, engine::UI_FOCUS_NEXT};
    for (std::string_view accion : NAVEGACION) {
        bool apretada = false;
        if (arbol->input().is_action_event(evento, accion, &apretada) && apretada && !evento.repeat) {
            volver->grab_focus();
            arbol->set_input_handled();
            return;
        }
    }
}

void RiveraPendiente::draw_control(engine::Canvas& lienzo) {
    // Menu::LISO has no alpha, so 1 is added to make the backdrop opaque.
    lienzo.draw_rect(engine::Rect2{{0.0f, 0.0f}, size()}, glm::vec4(Menu::LISO, 1.0f));
}

} // namespace menu
