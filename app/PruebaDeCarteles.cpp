/*
 * Pauses the tree, puts one overlay up as a child and then feeds the tree mouse events aimed at
 * one of that overlay's buttons, found by its text. The backdrop is painted separately in
 * draw_control from fractions of the control's size, and the chosen overlay decides whether a veil
 * and pause text go over it.
 */
#include "app/PruebaDeCarteles.h"

#include "comun/FinDelJuego.h"
#include "comun/Pausa.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"

#include <array>

namespace app {

namespace {

// The trail camera's view names, as the overlay's camera button shows them.
constexpr std::array<const char*, 3> VISTAS = {"DETRÁS", "OJOS DE VELANDRO", "DE FRENTE"};

// Searches depth first, the node itself before its children, and returns the first button whose
// text matches exactly, or null when none does.
engine::Button* boton_con_texto(engine::Node& nodo, const std::string& texto) {
    if (auto* b = dynamic_cast<engine::Button*>(&nodo); b && b->text() == texto) return b;
    for (auto& hijo : nodo.children())
        if (engine::Button* b = boton_con_texto(*hijo, texto)) return b;
    return nullptr;
}

} // namespace

PruebaDeCarteles::PruebaDeCarteles(Opciones opciones) : engine::Control("PruebaDeCarteles"), _opciones(std::move(opciones)) {
    set_full_rect();
    set_mouse_filter(engine::MouseFilter::Ignore);
}

void PruebaDeCarteles::ready() {
    // Overlays are shown over a paused game; they must keep working.
    tree()->set_paused(true);
    if (_opciones.cartel == Cartel::PausaRivera || _opciones.cartel == Cartel::PausaSendero) _pausa();
    else _fin();
    // Comes last because it looks for the button among the children, so the overlay has to be
    // added first.
    _apuntar();
}

void PruebaDeCarteles::_pausa() {
    auto pausa = std::make_unique<comun::Pausa>();
    if (_opciones.cartel == Cartel::PausaSendero) {
        pausa->con_titulo = false;
        pausa->camara_texto = VISTAS[size_t(_vista)];
    }
    // The plain pointer is taken before the move below empties `pausa`; the handler needs it to
    // reach the overlay afterwards.
    comun::Pausa* p = pausa.get();
    p->camara.connect(this, [this, p] {
        // Wraps round after the last view: from 2, (2 + 1) % 3 gives 0 again.
        _vista = (_vista + 1) % int(VISTAS.size());
        p->poner_camara(VISTAS[size_t(_vista)]);
    });
    add_child(std::move(pausa));
}

void PruebaDeCarteles::_fin() {
    auto fin = std::make_unique<comun::FinDelJuego>();
    fin->set_process_mode(engine::ProcessMode::Always);
    if (_opciones.cartel == Cartel::Fin) {
        fin->llegaste = "YSYRY PYTÃ";
        fin->avati = 27;
    } else {
        // One short of the price of 20 set below; `llegaste` keeps its default here.
        fin->avati = 19;
    }
    fin->precio = 20;
    add_child(std::move(fin));
}

void PruebaDeCarteles::_apuntar() {
    if (_opciones.encima.empty()) return;
    engine::Button* b = boton_con_texto(*this, _opciones.encima);
    engine::Gui* gui = engine::Gui::of(*tree());
    if (!b || !gui) return;
    const engine::Rect2 r = b->global_rect();
    // The button's centre: one at (100, 200) sized 80 by 40 gives (140, 220), which is then turned
    // from interface to window coordinates for the events.
    const glm::vec2 punto = gui->to_window(r.position + r.size * 0.5f);
    tree()->push_event(engine::InputEvent::mouse_motion_event(punto, {0.0f, 0.0f}));
    // The motion goes first, so the pointer is already over the button when the press arrives. No
    // release follows, which keeps the button held down.
    if (_opciones.apretado)
        tree()->push_event(engine::InputEvent::mouse_button_event(engine::MouseButton::Left, true, punto));
}

void PruebaDeCarteles::draw_control(engine::Canvas& lienzo) {
    const glm::vec2 t = size();
    // A dusk over the bush: sky bands, far hills, a path, a few trees.
    const glm::vec4 cielo[] = {{0.32f, 0.52f, 0.78f, 1}, {0.55f, 0.66f, 0.82f, 1}, {0.93f, 0.74f, 0.52f, 1}};
    // Each band is a fifth of the height plus one unit of overlap, so no gap shows between them.
    // The ground, drawn later from 0.6 of the height, covers the last band's extra unit.
    for (int i = 0; i < 3; ++i)
        lienzo.draw_rect({{0.0f, t.y * 0.2f * float(i)}, {t.x, t.y * 0.2f + 1.0f}}, cielo[i]);
    lienzo.draw_circle({t.x * 0.78f, t.y * 0.3f}, 46.0f, {1.0f, 0.93f, 0.7f, 1.0f});
    lienzo.draw_rect({{0.0f, t.y * 0.6f}, {t.x, t.y * 0.4f}}, {0.29f, 0.55f, 0.25f, 1.0f});
    for (int i = 0; i < 7; ++i)
        lienzo.draw_circle({t.x * (0.05f + 0.16f * float(i)), t.y * 0.62f}, 90.0f, {0.2f, 0.42f, 0.2f, 1.0f});
    // Corners run round the outline: 12% of the width at the far end, 60% at the near one, which
    // gives the path its depth.
    const std::array<glm::vec2, 4> camino = {glm::vec2(t.x * 0.44f, t.y * 0.62f), glm::vec2(t.x * 0.56f, t.y * 0.62f),
                                             glm::vec2(t.x * 0.8f, t.y), glm::vec2(t.x * 0.2f, t.y)};
    lienzo.draw_polygon(camino, {0.72f, 0.56f, 0.36f, 1.0f});
    for (int i = 0; i < 6; ++i) {
        const float x = t.x * (0.08f + 0.17f * float(i));
        lienzo.draw_rect({{x - 7.0f, t.y * 0.7f}, {14.0f, 90.0f}}, {0.36f, 0.24f, 0.14f, 1.0f});
        // Drawn after the trunk so that the crown hides its top end.
        lienzo.draw_circle({x, t.y * 0.68f}, 44.0f, {0.14f, 0.36f, 0.16f, 1.0f});
    }

    if (_opciones.cartel != Cartel::PausaSendero) return;
    // What the trail HUD draws under its overlay while paused.
    lienzo.draw_rect({{0.0f, 0.0f}, t}, comun::Pausa::FONDO);
    const float linea = t.y * 0.46f;
    draw_text_centered(lienzo, {t.x * 0.5f, linea}, "EN PAUSA", 42.0f, glm::vec4(comun::Pausa::ORO, 1.0f));
    draw_text_centered(lienzo, {t.x * 0.5f, linea + 34.0f}, "P o Esc para seguir · MENÚ para cambiar de modo", 20.0f,
                       glm::vec4(comun::Pausa::BONE, 1.0f));
}

} // namespace app
