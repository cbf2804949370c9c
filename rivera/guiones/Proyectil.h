#pragma once
#include "comun/Proyectil.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace rivera {

class Velandro;

// A riverbank boss's shot (comun::Proyectil), in the level's plane. Its x
// moves at `vel.x`; its height moves at `vel.y`, or, when `amp` is above 0,
// swings `amp` above and below the height it started at, as
// sin(t × `frec` × 60). When the player is within ALCANCE_X of it across and
// it flies within ALCANCE_Y of his middle (MEDIO over his feet), he takes a
// hit from its side and the shot goes, also when he ignores the hit. It is gone VIDA seconds
// after entering in any case.
//
// The world makes it for a boss (`disparar`): kind before it enters; `vel`,
// `amp`, `frec` and `jugador` after.
class Proyectil : public comun::Proyectil {
public:
    static constexpr double VIDA = 4.5;
    static constexpr float ALCANCE_X = 0.7f;
    static constexpr float ALCANCE_Y = 0.9f;
    static constexpr float MEDIO = 0.5f;  // the player's middle, over his feet

    explicit Proyectil(std::string tipo = "fuego");

    glm::vec2 vel{0.0f};  // x and height per second
    float amp = 0.0f;     // the swing's height
    float frec = 0.0f;    // and its rate
    engine::Ref<Velandro> jugador;

    double reloj() const { return _reloj; }
    float altura_inicial() const { return _y0; }

protected:
    void ready() override;
    void _volar(double dt) override;

private:
    double _reloj = 0;
    float _y0 = 0;
};

} // namespace rivera
