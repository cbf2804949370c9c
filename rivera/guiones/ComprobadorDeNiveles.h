#pragma once
#include "rivera/guiones/Nivel.h"

#include <string>
#include <vector>

namespace rivera {

// Checks that a riverbank level can be played through with the player's
// own movement, by flying his body over the grid (`GrafoDeSaltos`):
//
// - the entry falls onto ground; the world's boss letter stands once, on
//   open ground, after every pennant; ground critters stand on ground;
// - from the entry the boss is reached, and so is every pennant, avatí and
//   block (blocks bumped from below), with the platforms whole or opened
//   by lightning;
// - from every pennant, behind its backstop, the boss is reached again;
// - no place the player can get to leaves him stuck: from each, with the
//   platforms whole or all opened, there is a way on to the boss or a way
//   to lose the life and start again.
//
// Each fault names the column and row where it lies; for a boss out of
// reach, the farthest place the player gets to (where the jump that cannot
// be made starts).
class ComprobadorDeNiveles {
public:
    struct Problema {
        std::string que;
        int columna = -1;
        int fila = -1;
    };
    struct Informe {
        int mundo = 0;
        std::vector<Problema> problemas;
        int repisas = 0;     // ledges of the grid
        int alcanzadas = 0;  // ledges reached from the entry
        long vuelos = 0;     // flights tried
        bool ok() const { return problemas.empty(); }
        // Every fault, one per line: "level 3, column 40, row 12: ...".
        std::string texto() const;
    };

    // Checks level `mundo` (1 to 8; it picks the boss letter expected).
    static Informe comprobar(const Nivel& nivel, int mundo);
};

} // namespace rivera
