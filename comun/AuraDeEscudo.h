#pragma once
#include "engine/render/MeshInstance3D.h"

namespace comun {

// The leaf shield's aura round the player: a see-through green glow of radius
// 0.62, 1.7 tall, centred 0.8 above his feet. It stands while the shield does.
class AuraDeEscudo : public engine::MeshInstance3D {
public:
    static constexpr glm::vec3 COLOR{0.35f, 0.92f, 0.55f};
    static constexpr float ALFA = 0.22f;
    AuraDeEscudo();
};

} // namespace comun
