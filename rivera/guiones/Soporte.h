#pragma once
#include "engine/core/Node3D.h"

#include <glm/glm.hpp>

namespace rivera {

// The bare log a burst block leaves on its tile (and a taken block's tile
// shows after a checkpoint reload): a short bark log lying along x with
// darker end caps, a knot and two bark lines on its front, a twig on top
// and three leaves. Decoration only: the tile's own collider stays, so the
// log is solid ground. Its colours take the world's saturation, as the
// terrain's do.
class Soporte : public engine::Node3D {
public:
    static constexpr float RADIO = 0.42f;
    static constexpr float LARGO = 1.0f;
    static constexpr glm::vec3 CORTEZA{0.47f, 0.41f, 0.33f};
    static constexpr glm::vec3 CORTEZA_OSCURA{0.33f, 0.28f, 0.22f};
    static constexpr glm::vec3 HOJA{0.11f, 0.36f, 0.15f};
    static constexpr glm::vec3 HOJA_CLARA{0.36f, 0.56f, 0.3f};
    static constexpr glm::vec3 NERVIO{0.52f, 0.7f, 0.4f};

    // `saturacion`: the world profile's.
    explicit Soporte(float saturacion);

protected:
    void ready() override;

private:
    float _saturacion;
};

} // namespace rivera
