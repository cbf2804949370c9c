#pragma once
#include "engine/core/Node3D.h"

namespace engine {
class MeshInstance3D;
class PointLight3D;
}

namespace senderos {

// What a lightning strike shows where it falls: a glowing beam 11 tall that
// narrows toward the ground, a ring on the ground and a flash of light. The
// beam and the light go after 0.3 s (counting through a pause); the ring then
// widens and fades over 0.55 s (waiting with the game) and the strike is gone.
// What the strike reaches is its world's business.
class Rayo : public engine::Node3D {
public:
    static constexpr float RADIO = 2.6f;
    static constexpr float ALTO = 11.0f;
    static constexpr double DURA_HAZ = 0.3;
    static constexpr double DURA_ARO = 0.55;

    Rayo();

    engine::MeshInstance3D* haz() const { return _haz; }
    engine::MeshInstance3D* aro() const { return _aro; }
    engine::PointLight3D* luz() const { return _luz; }

protected:
    void ready() override;

private:
    engine::MeshInstance3D* _haz = nullptr;
    engine::MeshInstance3D* _aro = nullptr;
    engine::PointLight3D* _luz = nullptr;
};

} // namespace senderos
