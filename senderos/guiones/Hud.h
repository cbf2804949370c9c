#pragma once
#include "comun/Hud.h"

#include <glm/glm.hpp>

namespace senderos {

class Mundo;

// The trail world's heads-up display. On top of what both modes' HUDs show
// (comun::Hud) it has the camera button, draws the pause veil and its texts
// under a pause overlay without a title, and on touch screens has a stick
// for moving, a look area, and jump and lightning buttons, all pressing the
// trail's input actions.
class Hud : public comun::Hud {
public:
    static constexpr float RADIO_PALANCA = 96.0f;
    static constexpr float RADIO_BOTON = 52.0f;
    static constexpr float SENS_TACTIL = 0.0042f;  // look turn per unit of finger drag, radians

    explicit Hud(Mundo& mundo);

    // Where the touch controls and the top buttons stand on a screen of that size.
    static glm::vec2 boton_pausa(glm::vec2 pantalla) { return {pantalla.x / 2.0f, 38.0f}; }
    static glm::vec2 boton_camara(glm::vec2 pantalla) { return {pantalla.x / 2.0f + 74.0f, 38.0f}; }
    static glm::vec2 boton_salto(glm::vec2 pantalla) { return {pantalla.x - 96.0f, pantalla.y - 96.0f}; }
    static glm::vec2 boton_rayo(glm::vec2 pantalla) { return {pantalla.x - 208.0f, pantalla.y - 68.0f}; }

protected:
    std::unique_ptr<comun::Pausa> _nueva_pausa() override;
    bool _con_jugador() const override;
    void input(const engine::InputEvent& e) override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    // Turns the next camera view and tells it.
    void _cambiar_camara();
    bool _raton(const engine::InputEvent& e, glm::vec2 punto);
    bool _tocar(const engine::InputEvent& e, glm::vec2 punto);
    void _arrastrar(const engine::InputEvent& e, glm::vec2 punto);

    void _dibujar_tactil(engine::Canvas& lienzo);
    void _dibujar_botones_y_velo(engine::Canvas& lienzo);

    Mundo& _mundo;
    glm::vec2 _origen_palanca{0.0f}, _punta_palanca{0.0f};
};

} // namespace senderos
