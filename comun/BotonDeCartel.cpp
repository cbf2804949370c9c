/*
 * Adds a button to a row and gives all five of its states one of two looks, quiet or lit, both
 * derived from a single colour and the caller's measures.
 */
#include "comun/BotonDeCartel.h"

#include "comun/Colores.h"
#include "engine/ui/Button.h"

namespace comun {

engine::Button* BotonDeCartel::agregar(engine::Control& fila, std::string texto, const glm::vec3& color,
                                       const Estilo& estilo) {
    using engine::ButtonState;
    auto* b = fila.add<engine::Button>(std::move(texto));
    b->set_min_size(estilo.minimo);
    b->set_text_size(estilo.tamano_texto);

    const glm::vec4 c(color, 1.0f);
    const glm::vec4 claro = Colores::aclarar(c, 0.3f);
    engine::PanelStyle quieto;
    quieto.fill = estilo.relleno;
    quieto.border_color = c;
    quieto.border_width = 2.0f;
    quieto.corner_radius = estilo.radio;
    // Starts as a copy, so the border colour and corner radius stay equal in both looks and only
    // the fill and the width differ.
    engine::PanelStyle encendido = quieto;
    encendido.fill = estilo.relleno_encendido;
    encendido.border_width = 3.0f;

    for (ButtonState s : {ButtonState::Normal, ButtonState::Disabled}) {
        b->set_text_color(s, c);
        b->set_style(s, quieto);
    }
    for (ButtonState s : {ButtonState::Hover, ButtonState::Focus, ButtonState::Pressed}) {
        b->set_text_color(s, claro);
        b->set_style(s, encendido);
    }
    // Has to follow the loop above, which has just given Pressed the lighter text.
    if (!estilo.aclara_al_apretar) b->set_text_color(ButtonState::Pressed, c);
    return b;
}

} // namespace comun
