#pragma once
#include "rivera/guiones/Nivel.h"
#include "rivera/guiones/Vuelo.h"

#include <vector>

namespace rivera {

// The places where the player can stand in a level: runs of tiles in one
// row that have a solid tile under them, room for the body and no thorns,
// above the river. Each run (a ledge) is walked freely from end to end; its
// ends are where the feet may go, the body hanging over an edge by up to
// most of its width, stopped by a wall or kept off a thorn's column.
class Repisas {
public:
    struct Repisa {
        int fila = 0;         // the row the body stands in
        int c0 = 0, c1 = 0;   // its first and last tile
        double y = 0;         // the feet's height
        double izquierda = 0, derecha = 0;  // how far the feet may go
    };

    explicit Repisas(const Nivel& nivel);

    const std::vector<Repisa>& todas() const { return repisas_; }
    // The ledge on which feet at (x, y) stand, or -1.
    int en(double x, double y) const;

private:
    bool se_para(const Vuelo& vuelo, double x, double y) const;

    const Nivel& nivel_;
    std::vector<Repisa> repisas_;
    std::vector<int> por_casilla_;  // ledge of each tile, -1 for none
};

} // namespace rivera
