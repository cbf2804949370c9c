#pragma once
#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/Nivel.h"

#include <string>
#include <vector>

namespace rivera {

// Checks that a riverbank level can be played through with the player's
// own movement, by flying his body over the grid (`GrafoDeSaltos`):
//
// - the entry falls onto ground; the world's boss letter stands once, on
//   open ground, after every pennant; ground critters stand on ground;
// - the side view, which never moves up or down, shows all of him wherever
//   he can get to, his head at the top of every jump included (the game's
//   camera and his body's own height decide), and every pickup, block,
//   pennant, critter and the boss;
// - no gap looks open that is not: where a tile is drawn thinner than it
//   collides, the body must fit what the colliders leave;
// - from the entry the boss is reached, and so is every pennant, avatí and
//   block (blocks bumped from below), with the platforms whole or opened
//   by lightning;
// - where the level forks (two ledges he gets to, one over the other), both
//   ways lead on to the boss without going back;
// - from every pennant, behind its backstop, the boss is reached again;
// - no place the player can get to leaves him stuck: from each, with the
//   platforms whole or all opened, there is a way on to the boss or a way
//   to lose the life and start again.
//
// Each fault names the column and row where it lies; for a boss out of
// reach, the farthest place the player gets to (where the jump that cannot
// be made starts). Along the way it measures what makes the level hard.
class ComprobadorDeNiveles {
public:
    struct Problema {
        std::string que;
        int columna = -1;
        int fila = -1;
    };
    // What makes a level hard, measured from the entry to the boss.
    struct Dificultad {
        double carrera = 0;    // seconds of running at top speed from the entry to the boss
        int hueco_max = 0;     // widest run of columns with nowhere to stand
        int ventana_min = -1;  // fewest frames of a run at top speed from which a held jump clears a gap
        int ventana_en = -1;   // the column where that gap starts
        int huecos_de_agua = 0;
        int pinches = 0;       // thorn tiles
        int bichos = 0;        // critters placed, caimans among them
        int jakares = 0;
        double bichos_cada_100 = 0;  // critters per hundred columns of the way
    };
    struct Informe {
        int mundo = 0;
        std::vector<Problema> problemas;
        Dificultad dificultad;
        int repisas = 0;     // ledges of the grid
        int alcanzadas = 0;  // ledges reached from the entry
        long vuelos = 0;     // flights tried
        bool ok() const { return problemas.empty(); }
        // Every fault, one per line: "level 3, column 40, row 12: ...".
        std::string texto() const;
    };

    // How the world draws each solid tile (the game's: `Casillas::dibujo`).
    using Dibujo = Casillas::Dibujo (*)(char);

    // Checks level `mundo` (1 to 8; it picks the boss letter expected).
    static Informe comprobar(const Nivel& nivel, int mundo, Dibujo dibujo = &Casillas::dibujo);
};

} // namespace rivera
