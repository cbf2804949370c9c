#pragma once
#include "comun/Paleta.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Control.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace comun {

// The game-over overlay, shared by both modes: how far the journey got, the
// avatí gathered, and the offers to trade avatí for a heart, to play again
// or to return to the menu. The world adds it over its HUD when the last life
// is lost (and sets it to run while paused); the overlay only raises its
// events. It covers the screen and takes every click.
//
// The fields are read once, when the overlay is added to the screen.
class FinDelJuego : public engine::Control {
public:
    static constexpr glm::vec4 FONDO{0.051f, 0.031f, 0.071f, 0.86f};
    static constexpr glm::vec3 ROJO{0.761f, 0.227f, 0.227f};
    static constexpr glm::vec3 BONE = Paleta::BONE;
    static constexpr glm::vec3 TEAL = Paleta::TEAL;
    static constexpr glm::vec3 ORO = Paleta::ORO;

    // The title of the world where the journey ended; its line is left out when empty.
    std::string llegaste;
    int avati = 0;
    // What a heart costs; the trade button shows only when avati reaches it.
    int precio = 20;

    engine::Event<> canjear;
    engine::Event<> otra_vez;
    engine::Event<> al_menu;

    FinDelJuego();

protected:
    void ready() override;
    void draw_control(engine::Canvas& lienzo) override;

private:
    engine::Button* _boton(engine::Control& fila, std::string texto, glm::vec3 color, engine::Event<>& evento);
};

} // namespace comun
