#pragma once
#include "comun/PantallaConAtras.h"
#include "engine/core/Ref.h"
#include "engine/ui/Control.h"

#include <glm/glm.hpp>

namespace engine {
class Button;
}

namespace menu {

// A stand-in for the main menu while the real one (intro video,
// profiles, the block-letter mode buttons, the world choice) is being built.
// It stands at the main menu's screen path (comun::Reglas::PANTALLA_MENU),
// where a world screen goes when the player leaves it, and says plainly that
// the menu is not there yet. It offers the way back: "SENDERO", focused,
// opens the trail world screen (comun::Reglas::PANTALLA_SENDERO), and
// "SALIR" quits. Keyboard and gamepad move between the two and press them;
// when nothing has the focus, a navigation press gives it to "SENDERO". The
// platform's back request (through the save store) quits, as on the intro.
//
// On entering, as the real menu does: the pointer is made visible, the game
// resumed if it was paused, and the music stopped.
class MenuProvisorio : public engine::Control, public comun::PantallaConAtras {
public:
    static constexpr const char* TITULO = "VELANDRO";
    static constexpr const char* AVISO = "El menú principal todavía se está haciendo.";
    static constexpr const char* AVISO_2 = "Mientras tanto, el sendero te espera.";
    static constexpr const char* SENDERO = "SENDERO";
    static constexpr const char* SALIR = "SALIR";
    // The menu's own colours: the dark of the intro, gold, bone.
    static constexpr glm::vec4 FONDO{0.051f, 0.031f, 0.071f, 1.0f};  // 0d0812

    MenuProvisorio();

    // Back quits the game.
    void atras() override;

    engine::Button* boton_sendero() const { return _sendero.get(); }
    engine::Button* boton_salir() const { return _salir.get(); }

protected:
    void ready() override;
    void unhandled_input(const engine::InputEvent& evento) override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    void _ir_al_sendero();
    void _salir_del_juego();

    engine::Ref<engine::Button> _sendero;
    engine::Ref<engine::Button> _salir;
    bool _saliendo = false;  // a change of screen or a quit was already asked for
};

} // namespace menu
