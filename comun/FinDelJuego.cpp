/*
 * Builds the game-over screen once, in ready, from the fields its owner set beforehand: a centred
 * column of lines with rows of buttons beneath. Each button press is passed on as one of the
 * class's events. The dark background is painted in draw_control to the overlay's current size.
 */
#include "comun/FinDelJuego.h"

#include "comun/BotonDeCartel.h"
#include "comun/Colores.h"
#include "engine/render/Canvas.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace comun {

namespace {

constexpr glm::vec2 BOTON_MINIMO{200.0f, 56.0f};
// As wide as the two lower buttons and the gap between them: 200 + 16 + 200 = 416, the 16 being
// the separation fila_centrada sets.
constexpr glm::vec2 CANJE_MINIMO{416.0f, 56.0f};
constexpr float TAMANO_TEXTO = 22.0f;
constexpr float RADIO = 10.0f;
constexpr glm::vec4 RELLENO{0.051f, 0.031f, 0.071f, 0.72f};
constexpr glm::vec4 RELLENO_ENCENDIDO{0.14f, 0.09f, 0.18f, 0.9f};
// Pressing keeps the plain text colour; only hover and focus light it.
constexpr BotonDeCartel::Estilo ESTILO_BOTON{BOTON_MINIMO, TAMANO_TEXTO, RADIO, RELLENO, RELLENO_ENCENDIDO, false};

engine::Label* linea(engine::Control& caja, std::string texto, float tamano, glm::vec3 color) {
    auto* l = caja.add<engine::Label>(std::move(texto), tamano, glm::vec4(color, 1.0f));
    l->set_align(engine::Align::Center);
    return l;
}

engine::BoxContainer* fila_centrada(engine::Control& caja) {
    auto* fila = caja.add<engine::BoxContainer>(engine::Orientation::Horizontal);
    fila->set_alignment(engine::Align::Center);
    fila->set_separation(16.0f);
    return fila;
}

} // namespace

FinDelJuego::FinDelJuego() : engine::Control("FinDelJuego") {
    set_full_rect();
    set_mouse_filter(engine::MouseFilter::Stop);
}

void FinDelJuego::ready() {
    auto* caja = add<engine::BoxContainer>(engine::Orientation::Vertical);
    caja->set_full_rect();
    caja->set_alignment(engine::Align::Center);
    caja->set_separation(10.0f);

    linea(*caja, "EL MONTE GANÓ", 46.0f, ROJO);
    if (!llegaste.empty()) linea(*caja, "Llegaste hasta " + llegaste, 22.0f, BONE);
    linea(*caja, "Avatí juntado: " + std::to_string(avati), 22.0f, BONE);

    // Stays null when avati is below precio, with 19 against 20 for instance; focus then goes to
    // the play-again button, so keys have a starting point in both cases.
    engine::Button* canje = nullptr;
    if (avati >= precio) {
        linea(*caja, "", 6.0f, BONE);
        canje = _boton(*fila_centrada(*caja), "SEGUIR · " + std::to_string(precio) + " AVATÍ = ♥", ORO, canjear);
        canje->set_min_size(CANJE_MINIMO);
    }
    linea(*caja, "", 10.0f, BONE);

    auto* fila = fila_centrada(*caja);
    engine::Button* de_nuevo = _boton(*fila, "OTRA VEZ", TEAL, otra_vez);
    _boton(*fila, "MENÚ", ORO, al_menu);

    (canje ? canje : de_nuevo)->grab_focus();
}

engine::Button* FinDelJuego::_boton(engine::Control& fila, std::string texto, glm::vec3 color,
                                    engine::Event<>& evento) {
    engine::Button* b = BotonDeCartel::agregar(fila, std::move(texto), color, ESTILO_BOTON);
    // The lambda keeps a reference, so `evento` must live as long as the button can be pressed, as
    // the three member events passed from ready do.
    b->pressed.connect(this, [&evento] { evento.emit(); });
    return b;
}

void FinDelJuego::draw_control(engine::Canvas& lienzo) {
    lienzo.draw_rect(engine::Rect2{{0.0f, 0.0f}, size()}, FONDO);
}

} // namespace comun
