#pragma once
#include "engine/core/Node3D.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace comun {

// Velandro's body: the group of every visible shape of the little thunder
// spirit, about 1.55 tall to the tips of his feathers, origin at his feet,
// facing +z (his eyes are on the +z side). Ellipsoids are one unit sphere
// scaled per axis and every capsule is one capsule scaled evenly, so the whole
// body draws in two instanced calls whatever its colours. No colour goes
// through a saturation boost.
class CuerpoVelandro : public engine::Node3D {
public:
    static constexpr glm::vec3 PIEL{0.808f, 0.557f, 0.376f};
    static constexpr glm::vec3 PELO{0.306f, 0.204f, 0.133f};
    static constexpr glm::vec3 ROJO{0.878f, 0.243f, 0.196f};
    static constexpr glm::vec3 HUESO{0.98f, 0.957f, 0.894f};
    static constexpr glm::vec3 ORO{0.988f, 0.808f, 0.259f};
    static constexpr glm::vec3 TEAL{0.243f, 0.769f, 0.714f};
    static constexpr glm::vec3 NARANJA{0.945f, 0.612f, 0.267f};
    static constexpr glm::vec3 OJO{0.094f, 0.071f, 0.118f};
    static constexpr glm::vec3 BRILLO{1.0f, 1.0f, 0.98f};
    static constexpr glm::vec3 BRILLO_EMISION{1.0f, 1.0f, 0.96f};
    static constexpr float BRILLO_ENERGIA = 0.9f;
    static constexpr float RUGOSIDAD = 0.95f;

    static constexpr float PARPADEO = 0.12f;  // the blink's period while invulnerable

    CuerpoVelandro();

    // Blinks while `invulnerable` (seconds left) lasts; shown once it is over.
    void parpadear(double invulnerable);

    // The unit sphere (diameter 1, 14 segments, 7 rings) every ellipsoid scales.
    static engine::MeshPtr esfera();
    // The capsule (radius 0.25, 1 tall, 9 segments, 3 rings) every capsule scales evenly.
    static engine::MeshPtr capsula();

private:
    void _elipsoide(engine::Node3D& padre, const glm::vec3& color, const glm::vec3& centro, const glm::vec3& medidas,
                    const glm::vec3& angulos = glm::vec3(0.0f));
    // A capsule `largo` tall (its radius a quarter of that) standing along its own y.
    void _capsula(engine::Node3D& padre, const glm::vec3& color, const glm::vec3& centro, float largo,
                  const glm::vec3& angulos = glm::vec3(0.0f));
    void _ojo(float lado);
    // A feather rising from `base`: leaning `inclinacion` about z (outward), tipped back a little.
    void _pluma(const glm::vec3& base, float inclinacion, float largo, const glm::vec3& color);
};

} // namespace comun
