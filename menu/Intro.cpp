/*
 * Shows the logo through one timed tween and then asks for the menu screen. ready loads the
 * picture and starts the tween, whose last step calls _ir_al_menu; a press reaches the same method
 * earlier through input. The flag _listo is shared by both routes, so whichever comes second does
 * nothing.
 */
#include "menu/Intro.h"

#include "comun/Reglas.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/render/Image.h"
#include "engine/ui/TextureRect.h"
#include "menu/Pulsacion.h"

namespace menu {

Intro::Intro(std::filesystem::path datos) : engine::Control("Intro"), _datos(std::move(datos)) {
    set_full_rect();
    set_mouse_filter(engine::MouseFilter::Stop);
    set_process_mode(engine::ProcessMode::Always);
}

void Intro::ready() {
    const std::filesystem::path ruta = _datos / LOGO;
    std::string error;
    const engine::Image imagen = engine::Image::load(ruta.string(), &error);
    if (imagen.empty()) {
        engine::Log::warningf("%s: %s; the intro goes on without its logo", ruta.string().c_str(), error.c_str());
    } else {
        auto textura = engine::Texture::from_image(imagen);
        textura->set_smooth(true);
        auto* logo = add<engine::TextureRect>(std::move(textura), engine::TextureFit::Fit);
        logo->set_name("Logo");
        const float lado = CAJA_LOGO / 2.0f;
        // Both anchors are the screen's centre, so the offsets of 170 either way give a centred
        // box of 340 by 340.
        logo->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f}, {-lado, -lado}, {lado, lado});
        logo->set_tint(glm::vec4(ORO, 1.0f));
        // The gold is in the tint and the fade in the modulate, so alfa can overwrite the modulate
        // without losing the colour.
        logo->set_modulate({1.0f, 1.0f, 1.0f, 0.0f});
        _logo.reset(logo);
    }
    if (!tree()) return;
    // One sequence: in, hold, out, then the menu. The logo's fades act on it only while it is there.
    const auto alfa = [this](float a) {
        if (engine::TextureRect* logo = _logo.get()) logo->set_modulate({1.0f, 1.0f, 1.0f, a});
    };
    // Runs 0.5 + 1.6 + 0.5 = 2.6 seconds, with or without a logo.
    tree()->create_tween(this)
        .method(alfa, 0.0f, 1.0f, LOGO_ENTRA)
        .interval(LOGO_QUEDA)
        .method(alfa, 1.0f, 0.0f, LOGO_SALE)
        .callback([this] { _ir_al_menu(); })
        .set_runs_while_paused(true);
}

void Intro::input(const engine::InputEvent& evento) {
    if (!Pulsacion::es(evento) || !tree()) return;
    tree()->set_input_handled();
    _ir_al_menu();
}

void Intro::_ir_al_menu() {
    if (_listo || !tree()) return;
    // Set before the request, so a change that fails is logged once and not tried again.
    _listo = true;
    if (!tree()->change_screen(comun::Reglas::PANTALLA_MENU))
        engine::Log::errorf("no screen at %s for the intro to open", comun::Reglas::PANTALLA_MENU);
}

void Intro::draw_control(engine::Canvas& lienzo) {
    lienzo.draw_rect(engine::Rect2{{0.0f, 0.0f}, size()}, glm::vec4(NEGRO, 1.0f));
}

} // namespace menu
