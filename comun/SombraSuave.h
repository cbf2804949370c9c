#pragma once
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"

namespace comun {

// The player's soft ground shadow: a flat 1 × 1 square drawn unshaded from
// both sides, without writing depth, opaque in the middle and fading out
// toward its edges, that shrinks and fades as the body rises above the
// ground it lies on.
class SombraSuave : public engine::MeshInstance3D {
public:
    static constexpr glm::vec3 COLOR{0.04f, 0.05f, 0.09f};
    static constexpr float FUERZA = 0.34f;
    static constexpr float ALTURA = 0.04f;  // above the ground, so it never fights it

    SombraSuave();

    // The body stands `altura` above the ground the shadow lies on.
    void poner(float altura);

    // The surface program, with its parameter `fuerza` (the opacity at the middle).
    static engine::SurfaceProgramPtr programa();
};

} // namespace comun
