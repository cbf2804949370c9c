#pragma once
#include "engine/core/Rng.h"
#include "senderos/guiones/Celda.h"

#include <cstdint>
#include <string>
#include <vector>

namespace senderos {

// How high each wall of a trail world stands. A wall that is not a bank is an
// earth base ALTO_BARRANCA high with a bush mass on it whose height is drawn,
// with the colour of the mass, from the walls' own generator: two draws per
// such wall, in row order (rows north to south, each west to east), banks
// skipped. A bank is ALTO_ORILLA high, with no draw. The world builds its walls
// from these heights and the scenery stands on them.
class AlturasDeParedes {
public:
    AlturasDeParedes(const std::vector<std::string>& filas, int64_t semilla, int mundo);

    // The walls' generator for a screen seed and world number.
    static engine::Rng generador(int64_t semilla, int mundo);

    // The height of the top of the cell's wall: ALTO_BARRANCA plus its mass, or
    // ALTO_ORILLA on a bank. 0 on a walkable cell and outside the first row's
    // width or the rows, where no wall is built.
    float tope(Celda c) const;
    // The height of the bush mass on the earth base; 0 where there is none.
    float masa(Celda c) const;
    // Whether the mass takes the second of the two wall colours.
    bool segundo_color(Celda c) const;

private:
    struct Pared {
        float tope = 0.0f;
        float masa = 0.0f;
        bool segundo_color = false;
    };
    const Pared* _pared(Celda c) const;

    int _ancho = 0;
    int _alto = 0;
    std::vector<Pared> _paredes;  // row by row
};

} // namespace senderos
