#pragma once
#include "rivera/guiones/Nivel.h"

namespace rivera {

// The riverbank player's body moving through a level's grid, step by step
// as the player moves it, for one plan of input: a take-off speed, a jump
// held for some steps or no jump at all, and a horizontal input that may
// change once. It ends standing on a floor, dead (a thorn at the danger
// height, the water), or out of time.
//
// Each step is the player's own: his speeds change as `Movimiento` changes
// them, and his box (the player's, not a bigger one) moves as the engine's
// kinematic body moves it through the level's colliders, one box per run of
// solid tiles in a row: swept along the step's whole motion, it stops a skin
// short of the first face it meets (a floor where it meets a corner square
// on), slides along it, and snaps down onto a floor just below after walking
// off a step. So it lands where he lands and hits the walls he hits, corners
// included.
//
// Where it touches down it does not stop at once: the player then brakes
// (`frenar`), and it comes to rest where he would, or slides off a lip it
// only just caught and falls on.
class Vuelo {
public:
    // The top of the river's deadly zone: feet below it drown.
    static constexpr double ALTURA_AHOGO = 1.0;
    static constexpr int PASOS_MAX = 360;
    static constexpr int PASOS_EN_EL_SUELO = 40;
    // Slower than this across, on a floor, he has come to rest.
    static constexpr double VEL_QUIETO = 0.05;

    struct Plan {
        double vx0 = 0;       // speed at take-off
        bool salta = true;    // false: walks or falls off without jumping
        int sostener = 1000;  // steps the jump is held (1: a tap)
        int eje0 = 0;         // input -1, 0 or +1 ...
        int cambio = 1000;    // ... up to this step,
        int eje1 = 0;         // then this
    };
    enum class Fin { Parado, Muerto, SinTiempo };
    struct Resultado {
        Fin fin = Fin::SinTiempo;
        double x = 0, y = 0;    // where it comes to rest (or died)
        double x_min = 0;       // the leftmost x it passed
        int pasos = 0;          // steps until it touched down (or died)
    };
    // Told of every step's position and of every ceiling met.
    class Testigo {
    public:
        virtual ~Testigo() = default;
        virtual void paso(double x, double y) = 0;
        virtual void techo(double x, double y) = 0;
    };

    explicit Vuelo(const Nivel& nivel) : nivel_(nivel) {}

    double medio_ancho() const;
    double alto() const;
    // How far above a floor the body stands (the skin the engine's moves keep).
    static double piel();
    // The box at (x, y) overlaps a solid tile.
    bool choca(double x, double y) const;
    // The input that stops a landing running at `vx` soonest: against the
    // speed while a step of it does not turn him round, then none.
    static int frenar(double vx);
    // Flies a plan from feet at (x, y), standing.
    Resultado volar(double x, double y, const Plan& plan, Testigo* testigo) const;

private:
    struct Cuerpo;
    const Nivel& nivel_;
};

} // namespace rivera
