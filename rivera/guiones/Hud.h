#pragma once
#include "comun/Hud.h"

#include <glm/glm.hpp>

#include <array>

namespace rivera {

class Mundo;

// The riverbank world's heads-up display: what both modes' HUDs share
// (hearts, avatí, the lightning cooldown ring, flashes, which always fade
// over their last 0.7 s, messages and the pause button, clicked or tapped)
// and the pause overlay with its own veil and title; the boss bar stands for
// every boss of the level that still stands, awake or not. On touch screens
// it has four fixed buttons that hold the riverbank's input actions as keys
// would: left and right (a finger slides from one to the other without
// lifting), jump and lightning.
class Hud : public comun::Hud {
public:
    static constexpr float RADIO_BOTON = 52.0f;
    static constexpr float TOQUE_BOTON = 64.0f;      // a direction or jump button's hit radius
    static constexpr float RADIO_RAYO = RADIO_BOTON * 0.82f;
    static constexpr float TOQUE_RAYO = RADIO_RAYO + 12.0f;
    static constexpr float ALCANCE_PAUSA = 34.0f;  // for a touch and for a click
    static constexpr double FUNDIDO = 0.7;         // every flash fades over this

    // The four buttons in the order a touch tries them.
    struct Boton {
        const char* accion;
        glm::vec2 centro;
        float radio;  // drawn
        float toque;  // hit
    };
    static std::array<Boton, 4> botones(glm::vec2 pantalla);
    static glm::vec2 boton_pausa(glm::vec2 pantalla) { return {pantalla.x / 2.0f, 34.0f}; }

    explicit Hud(Mundo& mundo);

protected:
    std::unique_ptr<comun::Pausa> _nueva_pausa() override;
    bool _con_jugador() const override;
    void input(const engine::InputEvent& e) override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    bool _tocar(const engine::InputEvent& e, glm::vec2 punto);
    void _deslizar(const engine::InputEvent& e, glm::vec2 punto);
    void _dibujar_tactil(engine::Canvas& lienzo);

    Mundo& _mundo;
};

} // namespace rivera
