#pragma once
#include "comun/Hud.h"

#include <glm/glm.hpp>

namespace rivera {

class Mundo;

// The riverbank world's heads-up display, as far as it goes yet: what both
// modes' HUDs share (hearts, avatí, the lightning cooldown ring, flashes,
// messages and the pause button, clicked or tapped) and the pause overlay
// with its own veil and title. The riverbank's touch buttons and boss bar
// come with its creatures.
class Hud : public comun::Hud {
public:
    explicit Hud(Mundo& mundo);

    static glm::vec2 boton_pausa(glm::vec2 pantalla) { return {pantalla.x / 2.0f, 38.0f}; }

protected:
    std::unique_ptr<comun::Pausa> _nueva_pausa() override;
    bool _con_jugador() const override;
    void input(const engine::InputEvent& e) override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    Mundo& _mundo;
};

} // namespace rivera
