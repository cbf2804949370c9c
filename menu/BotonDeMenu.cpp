/*
 * Builds a button whose whole look is fixed at construction: five text colours and five plates,
 * one for each state, drawn from the BotonBloque palette. The constructor does all the work, so
 * callers change size or text afterwards.
 */
#include "menu/BotonDeMenu.h"

#include "engine/core/Utf8.h"
#include "menu/BotonBloque.h"

namespace menu {

namespace {

using Estado = engine::ButtonState;

// Only fill, border colour and border width vary; the shared radius and padding keep the text in
// place when the state changes.
engine::PanelStyle placa(glm::vec4 relleno, glm::vec4 borde, float ancho_borde) {
    engine::PanelStyle s;
    s.fill = relleno;
    s.border_color = borde;
    s.border_width = ancho_borde;
    s.corner_radius = BotonDeMenu::RADIO;
    s.padding = {14.0f, 6.0f};
    return s;
}

} // namespace

BotonDeMenu::BotonDeMenu(const std::string& texto, bool abierto) : engine::Button(abierto ? texto : CERRADO) {
    set_name("BotonDeMenu");
    // Measured in characters on the given text, not on CERRADO, so a closed "3" still gets the
    // size 34.
    set_text_size(engine::utf8::length(texto) == 1 ? TEXTO_CORTO : TEXTO);
    const glm::vec4 oro(BotonBloque::ORO, 1.0f), blanco(BotonBloque::BLANCO, 1.0f);
    const glm::vec4 fondo(BotonBloque::PLACA, 1.0f), encendido(BotonBloque::PLACA_ENCIMA, 1.0f);
    set_text_color(Estado::Normal, oro);
    set_text_color(Estado::Hover, blanco);
    set_text_color(Estado::Focus, blanco);
    set_text_color(Estado::Pressed, blanco);
    set_text_color(Estado::Disabled, {1.0f, 1.0f, 1.0f, 0.25f});
    set_style(Estado::Normal, placa(fondo, oro, 3.0f));
    set_style(Estado::Hover, placa(encendido, oro, 4.0f));
    set_style(Estado::Focus, placa(encendido, oro, 4.0f));
    // A press comes with the pointer over it or the focus on it.
    set_style(Estado::Pressed, placa(encendido, oro, 4.0f));
    set_style(Estado::Disabled, placa({BotonBloque::PLACA, 0.5f}, {BotonBloque::ORO * 0.4f, 1.0f}, 3.0f));
    set_disabled(!abierto);
}

} // namespace menu
