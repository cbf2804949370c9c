#pragma once
#include "comun/PantallaConAtras.h"
#include "engine/core/Ref.h"
#include "engine/ui/Control.h"

namespace engine {
class Button;
}

namespace menu {

// What RIVERA opens while the riverbank world screen is not in the game yet:
// it says so plainly and leads back to the main menu, by its focused button
// or by the platform's back request. It stands at the riverbank screen's path
// (comun::Reglas::PANTALLA_RIVERA) and goes when the real screen takes it.
class RiveraPendiente : public engine::Control, public comun::PantallaConAtras {
public:
    static constexpr const char* TITULO = "RIVERA";
    static constexpr const char* AVISO = "La rivera todavía no está lista.";
    static constexpr const char* AVISO_2 = "Mientras tanto, el sendero te espera.";
    static constexpr const char* VOLVER = "VOLVER AL MENÚ";

    RiveraPendiente();

    // Back returns to the menu.
    void atras() override;
    engine::Button* boton_volver() const { return _volver.get(); }

protected:
    void ready() override;
    void unhandled_input(const engine::InputEvent& evento) override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    void _volver_al_menu();

    engine::Ref<engine::Button> _volver;
    bool _saliendo = false;
};

} // namespace menu
