#pragma once
#include "engine/core/Node3D.h"

#include <array>

namespace engine {
class MeshInstance3D;
}

namespace comun {

// The sleep marker over a sleeping player: three small glowing squares that
// rise from his head, swaying and fading, always turned to the camera.
class MarcaDeSueno : public engine::Node3D {
public:
    static constexpr glm::vec3 COLOR{0.99f, 0.93f, 0.62f};
    static constexpr float LADO = 0.3f;

    MarcaDeSueno();

    // Advances the squares' rise by `dt` seconds.
    void avanzar(float dt);
    // Turns the squares by the camera's orientation, so they face it.
    void orientar(const glm::mat3& giro_camara);

private:
    std::array<engine::MeshInstance3D*, 3> _zetas{};
    float _t = 0.0f;
};

} // namespace comun
