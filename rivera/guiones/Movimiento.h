#pragma once
#include <algorithm>
#include <cmath>

namespace rivera {

// How the riverbank Velandro moves, in tile units and seconds. The player
// and the level checker both go by these numbers, so a level that the
// checker passes is one the player can play.
struct Movimiento {
    static constexpr double PASO = 1.0 / 60.0;  // one physics step
    static constexpr double GRAVEDAD = 100.0;
    // While rising with the jump held.
    static constexpr double GRAVEDAD_SOSTENIDA = 66.0;
    static constexpr double ACELERACION = 110.0;
    static constexpr double VEL_MAX_X = 9.0;
    static constexpr double VEL_MAX_Y = 28.0;  // fastest fall
    static constexpr double VEL_SALTO = 24.67;
    // Horizontal speed kept per step without input.
    static constexpr double ROCE = 0.78;

    // The body: a box this wide and tall standing on its origin.
    static constexpr double ANCHO_CUERPO = 0.72;
    static constexpr double ALTO_CUERPO = 1.0;
    // Thorns are looked for this far above the feet.
    static constexpr double ALTURA_PELIGRO = 0.3;
    // Less input than this is none.
    static constexpr double CON_EJE = 0.01;

    // The horizontal speed after one step of `dt` with the input `eje`
    // (-1 to 1): the input speeds it up, none lets it run down, and it never
    // passes the top speed either way.
    template <class T> static T acelerar(T vx, T eje, T dt) {
        if (std::abs(eje) > T(CON_EJE))
            vx += T(ACELERACION) * eje * dt;
        else
            vx *= std::pow(T(ROCE), dt * T(60));
        return std::clamp(vx, T(-VEL_MAX_X), T(VEL_MAX_X));
    }
    // The vertical speed after one step of `dt`: lighter gravity while rising
    // with the jump held, and never a faster fall than the fastest.
    template <class T> static T caer(T vy, bool sostenido, T dt) {
        const T g = sostenido && vy > 0 ? T(GRAVEDAD_SOSTENIDA) : T(GRAVEDAD);
        return std::max(vy - g * dt, T(-VEL_MAX_Y));
    }
};

} // namespace rivera
