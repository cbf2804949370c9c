#pragma once
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace senderos {

// El agua del sendero: una superficie de dos caras que ondula con el tiempo,
// con bandas de luz que corren según dónde mira la cámara, y que deja ver más
// o menos el fondo según la turbidez del mundo.
class SuperficieAgua {
public:
    // Un material nuevo con el programa del agua, su color y su turbidez.
    static engine::MaterialPtr material(const glm::vec3& color, float turbidez);
    static const engine::SurfaceProgramPtr& programa();
};

} // namespace senderos
