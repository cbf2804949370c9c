#pragma once

namespace engine {
class Node;
}

namespace comun {

// A shake of the pad: its two motors' strengths (0 to 1) and how long. The
// player's rumble setting turns them all off.
struct Vibracion {
    float grave;
    float aguda;
    double segundos;

    static const Vibracion GOLPE;    // a hit on him
    static const Vibracion PISOTON;  // a stomp on a creature
    static const Vibracion RAYO;     // his lightning strikes

    // Shakes the pads through the platform of `desde`'s tree, unless the player turned rumble off.
    void sentir(const engine::Node& desde) const;
};

} // namespace comun
