#pragma once
#include <glm/glm.hpp>

#include <vector>

namespace engine {
class MultiMeshInstance3D;
class Node;
}

namespace portada {

// Fireflies for the dusk: small glowing points drifting over the trail, each
// a bright core in a soft halo, two instanced batches for all of them. Their
// places come from a seeded generator and their drift from the clock alone,
// so a moment always looks the same.
class Luciernagas {
public:
    // Around each of the given places (the cells of the path, on the ground).
    Luciernagas(engine::Node& raiz, const std::vector<glm::vec3>& lugares, uint64_t semilla);
    // Where they are and how bright at t seconds.
    void en(double t);

private:
    struct Una {
        glm::vec3 base;
        glm::vec3 fase;
        float ritmo, tamano;
    };
    std::vector<Una> _todas;
    engine::MultiMeshInstance3D* _nucleos = nullptr;
    engine::MultiMeshInstance3D* _halos = nullptr;
};

} // namespace portada
