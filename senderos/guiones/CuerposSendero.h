#pragma once
#include "comun/KitDeCuerpos.h"
#include "comun/MedidasBicho.h"
#include "comun/MedidasJefe.h"

#include <string_view>

namespace engine {
class MeshInstance3D;
class Node3D;
}

namespace comun {
class Soga;
}

namespace senderos {

// The trail's creature bodies: what a trail critter or boss builds onto its
// body pivot when it enters the world, and the sizes, facing axis, speed and
// body scale that go with each kind. Colours are boosted by the trail's
// saturation; glowing parts glow at the critters' or the bosses' energy.
class CuerposSendero {
public:
    static const comun::KitDeCuerpos& kit_bicho() { return comun::KitDeCuerpos::bicho_sendero(); }
    static const comun::KitDeCuerpos& kit_jefe() { return comun::KitDeCuerpos::jefe_sendero(); }

    static comun::MedidasBicho medidas_bicho(std::string_view clase);
    // Any kind that is not a boss is taken for the Teju Jagua.
    static comun::MedidasJefe medidas_jefe(std::string_view clase);

    // Builds the critter's body under `malla` and returns what it sets.
    static comun::MedidasBicho bicho(std::string_view clase, engine::Node3D& malla);
    // Builds the boss's body under `malla`, scales the pivot by the body
    // scale and returns what it sets.
    static comun::MedidasJefe jefe(std::string_view clase, engine::Node3D& malla);

    // The Kurupi's lasso, a thin rope with a noose, made hidden under the
    // boss itself (outside its body pivot, so it does not turn with the body).
    static constexpr float RADIO_SOGA = 0.06f;
    static constexpr float RADIO_LAZADA = 0.34f;
    static comun::Soga* soga(engine::Node3D& jefe);
};

} // namespace senderos
