#pragma once
#include "engine/core/Node3D.h"

#include <array>

namespace engine {
class Material;
}

namespace rivera {

// The riverbank sleep marker: three glowing letters "Z", each three thin
// bars, rising from a sleeping player's head, growing, swaying and fading.
class Zetas : public engine::Node3D {
public:
    static constexpr glm::vec3 COLOR{1.0f, 0.96f, 0.8f};
    static constexpr glm::vec3 EMISION{1.0f, 0.94f, 0.7f};

    Zetas();

    // Advances the rise by `dt` seconds and places the letters.
    void avanzar(float dt);
    float tiempo() const { return _t; }

private:
    void _colocar();

    std::array<engine::Node3D*, 3> _letras{};
    std::array<std::shared_ptr<engine::Material>, 3> _materiales{};
    float _t = 0.0f;
};

} // namespace rivera
