#pragma once

namespace comun {

// Whether a player who meets a creature lands on it (a stomp) rather than
// runs into it. Both modes' critters and bosses ask it first, before a hit,
// so a falling player who passes it is never hurt by that creature in the
// same step. He must be falling faster than `caida_minima`, and either his
// feet were above the creature's top less MARGEN_PIES before his last move,
// or he stands above the share `fraccion_alto` of its height now.
struct Pisoton {
    static constexpr float MARGEN_PIES = 0.45f;

    float fraccion_alto;
    float caida_minima = 0.0f;

    // `vy`: his vertical speed; `pies_antes`: his feet's height before his
    // last move; `base`, `alto`: the creature's height and its collision
    // height; `sobre_base`: his height above the creature's.
    constexpr bool es(float vy, float pies_antes, float base, float alto, float sobre_base) const {
        return vy < -caida_minima && (pies_antes >= base + alto - MARGEN_PIES || sobre_base > alto * fraccion_alto);
    }
};

} // namespace comun
