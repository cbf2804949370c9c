#pragma once
#include "rivera/guiones/Nivel.h"

namespace rivera {

// The riverbank player's body moving through a level's grid, step by step
// as the player moves it (the numbers of `Movimiento`), for one plan of
// input: a take-off speed, a jump held for some steps or no jump at all,
// and a horizontal input that may change once. Solid tiles stop the box;
// it ends standing on a floor, dead (a thorn at the danger height, the
// water), or out of time.
//
// The box is a little larger than the player's (`HOLGURA` on every side),
// so what a plan reaches here the player reaches with room to spare.
class Vuelo {
public:
    static constexpr double HOLGURA = 0.03;
    // Feet this low are in the river's deadly zone.
    static constexpr double ALTURA_AHOGO = 1.05;
    static constexpr int PASOS_MAX = 360;
    static constexpr int PASOS_EN_EL_SUELO = 40;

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
        double x = 0, y = 0;    // where it stands (or died)
        double x_min = 0;       // the leftmost x it passed
        int pasos = 0;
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
    // The box at (x, y) overlaps a solid tile.
    bool choca(double x, double y) const;
    // Flies a plan from feet at (x, y), standing.
    Resultado volar(double x, double y, const Plan& plan, Testigo* testigo) const;

private:
    const Nivel& nivel_;
};

} // namespace rivera
