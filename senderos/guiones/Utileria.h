#pragma once
#include "comun/Utileria.h"

namespace senderos {

// What the trail's props (branches, termite mounds, flags, the portal,
// projectiles) are built of: the props' shapes and materials of both modes
// (comun::Utileria), and the saturation the trail's actors are boosted by.
class Utileria : public comun::Utileria {
public:
    // The saturation boost of the trail's actors (the Overview's `SATURACION`).
    static constexpr float SATURACION = 1.38f;
};

} // namespace senderos
