#pragma once
#include "engine/core/Node3D.h"

#include <memory>

namespace engine {
class Material;
class PointLight3D;
}

namespace rivera {

// What a riverbank lightning strike shows where it falls: a glowing bolt from
// below the water to above the level's top, fading out over 0.22 s, and a
// flash of light fading over 0.26 s, after which it removes itself. It
// stands at the aim's x, at height 0.
class Rayo : public engine::Node3D {
public:
    static constexpr double DURA_HAZ = 0.22;
    static constexpr double DURA_LUZ = 0.26;
    static constexpr float ENERGIA_LUZ = 9.0f;

    // `alto`: the level's height in tiles; `altura`: the height it was thrown from.
    Rayo(int alto, float altura);

    float opacidad() const;
    engine::PointLight3D* luz() const { return _luz; }

protected:
    void update(double dt) override;

private:
    std::shared_ptr<engine::Material> _material;
    engine::PointLight3D* _luz = nullptr;
    double _t = 0;
};

} // namespace rivera
