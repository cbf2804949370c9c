#pragma once
#include <glm/glm.hpp>

namespace comun {

// The status effects a player can be under, the same in both modes: asleep,
// confused, lassoed, pushed, shielded and invulnerable. Each timed effect is
// the seconds it has left; the player counts them down in his physics step
// and decides what each does to him. Creatures and the world read and raise
// them (a boss makes him invulnerable for a while after a stomp).
struct Estados {
    double invulnerable = 0;  // hits are ignored while above 0
    bool escudo = false;      // the leaf shield takes the next hit
    double dormido = 0;
    double confundido = 0;
    double lazo = 0;
    glm::vec3 lazo_dir{0.0f};
    double empuje = 0;
    glm::vec3 empuje_dir{0.0f};

    // Effects run down in steps of 1/60 and n/60 of one must last exactly n
    // steps, so what is left is compared with a hair of slack, as the tree's
    // own timers do.
    static constexpr double HOLGURA = 1e-9;
    static bool queda(double t) { return t > HOLGURA; }

    // What a death ends: sleep, the lasso and a push.
    void calmar() {
        dormido = 0;
        lazo = 0;
        empuje = 0;
    }
};

} // namespace comun
