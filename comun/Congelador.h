#pragma once
#include "engine/core/Node.h"

namespace comun {

// The hit-stop timer: freezes the action for a moment when something hits
// hard. Players, creatures and projectiles skip their physics step while it is
// active. It pauses with the game, so a pause does not eat the hit-stop.
class Congelador : public engine::Node {
public:
    Congelador();

    // Seconds of hit-stop left.
    double restante = 0;

    // Starts a hit-stop of `segundos`; never shortens one that is running.
    void golpe(double segundos);
    bool activo() const { return restante > 0; }

protected:
    void update(double dt) override;
};

} // namespace comun
