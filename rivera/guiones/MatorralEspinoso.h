#pragma once
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace rivera {

// The thorn bush every "^" tile is drawn as: a low, lumpy mound of four
// spheres with 22 pale spines standing out of it, each a merged mesh made
// once and shared by every bush of every world (the spines come from a
// generator of fixed seed, so every bush is the same).
class MatorralEspinoso {
public:
    static constexpr glm::vec3 COLOR_MATA{0.23f, 0.29f, 0.15f};
    static constexpr glm::vec3 COLOR_ESPINAS{0.9f, 0.86f, 0.74f};
    static constexpr int ESPINAS = 22;

    static const engine::MeshPtr& mata();
    static const engine::MeshPtr& espinas();
};

} // namespace rivera
