#pragma once
#include "comun/Paleta.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Control.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
}

namespace comun {

class CapaDeAjustes;

// The pause overlay, shared by both modes: "SEGUIR", "MENÚ", "AJUSTES" and,
// in the trail mode, a camera button. AJUSTES shows the settings layer in the
// overlay's place (over its own veil, taking every click) until its VOLVER. A mode's HUD makes a fresh one each time it pauses
// and removes it when the game resumes; the overlay only raises its events,
// the HUD does the work. It keeps running while the game is paused.
//
// With title it covers the screen with its veil and "EN PAUSA" and takes
// every click; without, it draws neither (the HUD draws them) and only its
// buttons take clicks, so every other click reaches the game beneath.
//
// The fields are read once, when the overlay is added to the screen.
class Pausa : public engine::Control {
public:
    static constexpr glm::vec4 FONDO{0.05f, 0.04f, 0.09f, 0.62f};
    static constexpr glm::vec3 BONE = Paleta::BONE;
    static constexpr glm::vec3 TEAL = Paleta::TEAL;
    static constexpr glm::vec3 ORO = Paleta::ORO;

    // Draws the veil and "EN PAUSA" itself and blocks the mouse.
    bool con_titulo = true;
    // Not empty at creation: a camera button reading "CÁMARA: " and this text.
    std::string camara_texto;

    engine::Event<> seguir;
    engine::Event<> al_menu;
    engine::Event<> camara;

    Pausa();

    // Whether the point (in interface units, as the HUD draws) lies on one of
    // the overlay's buttons.
    bool botones_en(glm::vec2 punto);
    // Keeps the text and, when the camera button exists, shows it there.
    void poner_camara(std::string_view texto);

    // The settings layer in the overlay's place, and back from it.
    void abrir_ajustes();
    void cerrar_ajustes();
    // The settings layer while it is shown, else null.
    CapaDeAjustes* ajustes() const { return _ajustes.get(); }

protected:
    void ready() override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    engine::Button* _boton(engine::Control& fila, std::string texto, glm::vec3 color, engine::Event<>& evento);

    std::vector<engine::Ref<engine::Button>> _botones;
    engine::Ref<engine::Button> _boton_camara;
    engine::Ref<engine::Control> _caja;
    engine::Ref<engine::Control> _capa_ajustes;
    engine::Ref<CapaDeAjustes> _ajustes;
    engine::Event<> _pide_ajustes;
};

} // namespace comun
