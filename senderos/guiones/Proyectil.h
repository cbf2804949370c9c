#pragma once
#include "comun/Proyectil.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class PointLight3D;
}

namespace senderos {

class Velandro;

// The trail's boss shot (comun::Proyectil), with a little light of its
// colour. It flies straight at `vel`, weaving `serpentea` metres to each side
// of its path (7 radians a second), through walls, floors and everything
// else; it hurts the player it touches once (`recibir_golpe` with its own
// position) and goes, and is gone VIDA seconds after entering in any case.
//
// A boss creates it with its position and kind, adds it to the world root,
// then gives it `vel`, `serpentea` and `jugador`. The weave axis is taken
// from that launch velocity on its first step.
class Proyectil : public comun::Proyectil {
public:
    static constexpr double VIDA = 4.0;
    static constexpr float FRECUENCIA = 7.0f;  // radians of weave per second
    static constexpr float ALCANCE = 0.7f;     // added to `radio` for a hit
    static constexpr glm::vec3 ALTURA_BLANCO{0.0f, 0.8f, 0.0f};  // aimed at, over the player's feet

    explicit Proyectil(std::string tipo = "fuego");

    glm::vec3 vel{0.0f};            // metres per second
    float serpentea = 0.0f;         // weave amplitude, metres
    engine::Ref<Velandro> jugador;  // given after it entered

    double reloj() const { return _reloj; }
    // The point its straight flight has reached.
    glm::vec3 centro() const { return _centro; }
    // The horizontal perpendicular of the launch velocity (zero without one).
    glm::vec3 eje() const { return _eje; }
    engine::PointLight3D* luz() const { return _luz; }

protected:
    void ready() override;
    void _volar(double dt) override;

private:
    double _reloj = 0;
    bool _lanzado = false;
    glm::vec3 _centro{0.0f};
    glm::vec3 _eje{0.0f};
    engine::PointLight3D* _luz = nullptr;
};

} // namespace senderos
