/*
 * Builds the pause menu as a centred column and swaps it for a settings layer on request. ready
 * lays out the title or its gap and the button row, where _boton ties each press to one of the
 * overlay's events. abrir_ajustes hides that column and adds the layer; cerrar_ajustes undoes both
 * and gives the focus back. Whether the settings reference is set also decides what draw_control
 * paints and what botones_en answers, so the two methods must keep it in step with the layer.
 */
#include "comun/Pausa.h"

#include "comun/BotonDeCartel.h"
#include "comun/CapaDeAjustes.h"
#include "comun/Colores.h"
#include "engine/render/Canvas.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Spacer.h"

namespace comun {

namespace {

constexpr glm::vec2 BOTON_MINIMO{200.0f, 60.0f};
constexpr float TAMANO_TEXTO = 24.0f;
constexpr glm::vec2 CAMARA_MINIMO{300.0f, 60.0f};
constexpr float TAMANO_TEXTO_CAMARA = 20.0f;
constexpr float RADIO = 12.0f;
constexpr glm::vec4 RELLENO{0.051f, 0.031f, 0.071f, 0.78f};
constexpr glm::vec4 RELLENO_ENCENDIDO{0.14f, 0.09f, 0.18f, 0.92f};
constexpr BotonDeCartel::Estilo ESTILO_BOTON{BOTON_MINIMO, TAMANO_TEXTO, RADIO, RELLENO, RELLENO_ENCENDIDO, true};
constexpr glm::vec2 AJUSTE_MINIMO{330.0f, 56.0f};
constexpr BotonDeCartel::Estilo ESTILO_AJUSTE{AJUSTE_MINIMO, 22.0f, RADIO, RELLENO, RELLENO_ENCENDIDO, true};
constexpr float MARGEN_AJUSTES = 170.0f;
// Dark enough to hide the HUD's own "EN PAUSA" under the settings.
constexpr glm::vec4 VELO_AJUSTES{0.05f, 0.04f, 0.09f, 0.9f};
// Room left by the spacer for the title the HUD draws itself.
constexpr float ALTO_SIN_TITULO = 190.0f;

} // namespace

Pausa::Pausa() : engine::Control("Pausa") {
    // The overlay is up just when pausable nodes stand still, and its buttons must still answer.
    set_process_mode(engine::ProcessMode::Always);
    set_full_rect();
}

void Pausa::ready() {
    set_mouse_filter(con_titulo ? engine::MouseFilter::Stop : engine::MouseFilter::Pass);

    auto* caja = add<engine::BoxContainer>(engine::Orientation::Vertical);
    caja->set_full_rect();
    caja->set_alignment(engine::Align::Center);
    caja->set_separation(14.0f);
    // The containers span far more than their buttons, so they pass the mouse on; stopping it here
    // would swallow clicks meant for what lies beneath.
    caja->set_mouse_filter(engine::MouseFilter::Pass);
    _caja.reset(caja);

    if (con_titulo) {
        auto* titulo = caja->add<engine::Label>("EN PAUSA", 42.0f, glm::vec4(ORO, 1.0f));
        titulo->set_align(engine::Align::Center);
    } else {
        caja->add<engine::Spacer>(glm::vec2(0.0f, ALTO_SIN_TITULO));
    }

    auto* fila = caja->add<engine::BoxContainer>(engine::Orientation::Horizontal);
    fila->set_alignment(engine::Align::Center);
    fila->set_separation(16.0f);
    fila->set_mouse_filter(engine::MouseFilter::Pass);

    engine::Button* boton_seguir = _boton(*fila, "SEGUIR", TEAL, seguir);
    _boton(*fila, "MENÚ", ORO, al_menu);
    _boton(*fila, CapaDeAjustes::TITULO, BONE, _pide_ajustes);
    // _boton can only raise an event, so the settings button goes through this private one, which
    // the overlay answers itself.
    _pide_ajustes.connect(this, [this] { abrir_ajustes(); });
    if (!camara_texto.empty()) {
        // The button is made blank and its reference stored first, because poner_camara writes the
        // label through that reference.
        engine::Button* b = _boton(*fila, "", BONE, camara);
        b->set_min_size(CAMARA_MINIMO);
        b->set_text_size(TAMANO_TEXTO_CAMARA);
        _boton_camara.reset(b);
        poner_camara(camara_texto);
    }
    boton_seguir->grab_focus();
}

// The press handler holds the event by reference, so `evento` must outlive the button; the events
// passed in are members of this overlay. Each button is also listed in _botones, which click tests
// and the return of focus depend on.
engine::Button* Pausa::_boton(engine::Control& fila, std::string texto, glm::vec3 color, engine::Event<>& evento) {
    engine::Button* b = BotonDeCartel::agregar(fila, std::move(texto), color, ESTILO_BOTON);
    b->pressed.connect(this, [&evento] { evento.emit(); });
    _botones.emplace_back(b);
    return b;
}

void Pausa::abrir_ajustes() {
    // A second request while the settings are shown would stack another layer, so it does nothing.
    if (_ajustes.get()) return;
    // The column is hidden rather than removed, so its buttons are still there to return to.
    if (engine::Control* caja = _caja.get()) caja->hide();
    set_mouse_filter(engine::MouseFilter::Stop);

    auto* capa = add<engine::Control>("CapaDeAjustes");
    capa->set_full_rect();
    capa->set_mouse_filter(engine::MouseFilter::Pass);
    _capa_ajustes.reset(capa);
    auto* caja = capa->add<engine::BoxContainer>(engine::Orientation::Vertical);
    caja->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, MARGEN_AJUSTES}, {0.0f, 0.0f});
    caja->set_alignment(engine::Align::Begin);
    caja->set_separation(16.0f);
    caja->set_mouse_filter(engine::MouseFilter::Pass);
    auto* titulo = caja->add<engine::Label>(CapaDeAjustes::TITULO, 42.0f, glm::vec4(ORO, 1.0f));
    titulo->set_align(engine::Align::Center);
    // The layer gets a function for making its buttons, which gives them this overlay's look
    // without the layer knowing the style.
    auto* ajustes = caja->add<CapaDeAjustes>([](engine::Control& fila, const std::string& texto) {
        return BotonDeCartel::agregar(fila, texto, BONE, ESTILO_AJUSTE);
    });
    ajustes->volver.connect(this, [this] { cerrar_ajustes(); });
    _ajustes.reset(ajustes);
}

// This runs from the layer's own volver event, so the layer is hidden at once but only queued for
// removal. The references are cleared right away, so the veil and the click test stop counting the
// settings without waiting for that removal.
void Pausa::cerrar_ajustes() {
    if (engine::Control* capa = _capa_ajustes.get()) {
        capa->release_focus();
        capa->hide();
        capa->queue_free();
    }
    _capa_ajustes.reset();
    _ajustes.reset();
    set_mouse_filter(con_titulo ? engine::MouseFilter::Stop : engine::MouseFilter::Pass);
    // The column is shown before the loop below focuses its settings button. That button is found
    // by its text, so its label must stay equal to CapaDeAjustes::TITULO.
    if (engine::Control* caja = _caja.get()) caja->show();
    // Back where it was opened from.
    for (auto& ref : _botones)
        if (engine::Button* b = ref.get(); b && b->text() == CapaDeAjustes::TITULO) b->grab_focus();
}

bool Pausa::botones_en(glm::vec2 punto) {
    if (_ajustes.get()) return true;  // the settings take every click
    // Buttons that are gone or hidden do not count; a point in the gap between two buttons gives
    // false.
    for (auto& ref : _botones)
        if (engine::Button* b = ref.get(); b && b->is_visible_in_tree() && b->has_point(punto)) return true;
    return false;
}

void Pausa::poner_camara(std::string_view texto) {
    camara_texto = std::string(texto);
    if (engine::Button* b = _boton_camara.get()) b->set_text("CÁMARA: " + camara_texto);
}

void Pausa::draw_control(engine::Canvas& lienzo) {
    // With a title and the settings open, FONDO is painted twice: 0.38 * 0.38 of what lies beneath
    // shows through, about 14 percent, near the 10 percent that VELO_AJUSTES leaves.
    if (con_titulo) lienzo.draw_rect(engine::Rect2{{0.0f, 0.0f}, size()}, FONDO);
    // The settings' veil, over whatever title the HUD drew beneath.
    if (_ajustes.get()) lienzo.draw_rect(engine::Rect2{{0.0f, 0.0f}, size()}, con_titulo ? FONDO : VELO_AJUSTES);
}

} // namespace comun
