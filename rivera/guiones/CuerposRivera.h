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

namespace rivera {

// The riverbank's creature bodies: what a riverbank critter or boss builds
// onto its face pivot (the one it mirrors to face left or right), and the
// collision sizes that go with each kind. Colours are used as given; only
// the bosses have glowing parts. Bosses are laid out side-on facing +x, but
// for the Jasy Jateré, the Kurupi and the Tau, which face the viewer.
class CuerposRivera {
public:
    static const comun::KitDeCuerpos& kit_bicho() { return comun::KitDeCuerpos::bicho_rivera(); }
    static const comun::KitDeCuerpos& kit_jefe() { return comun::KitDeCuerpos::jefe_rivera(); }

    // Only the sizes: the riverbank world gives a critter its speed.
    static comun::MedidasBicho medidas_bicho(std::string_view clase);
    static comun::MedidasJefe medidas_jefe(std::string_view clase);

    static comun::MedidasBicho bicho(std::string_view clase, engine::Node3D& cara);
    // A kind that is not a boss gets no body and the default sizes.
    static comun::MedidasJefe jefe(std::string_view clase, engine::Node3D& cara);

    // The Kurupi's lasso: a rope thrown along x and its knot, made hidden
    // under the boss itself, outside its body pivot.
    static constexpr float RADIO_LAZO = 0.085f;
    struct Lazo {
        comun::Soga* lazo = nullptr;
        engine::MeshInstance3D* punta = nullptr;
    };
    static Lazo lazo(engine::Node3D& jefe);
};

} // namespace rivera
