#pragma once
#include <array>
#include <string_view>

namespace rivera {

// The riverbank tile vocabulary: one character per tile of a level's grid,
// what each means, the boss table and the rules that hang on the world
// number alone. Everything the world, the checker and the level reader
// agree on about tiles lives here.
class Casillas {
public:
    static constexpr char VACIO = '.';
    static constexpr char SUELO = '#';
    static constexpr char PLATAFORMA = '=';
    static constexpr char SOPORTE = 'S';
    static constexpr char PANAL = '?';
    static constexpr char KAA = '!';
    static constexpr char PINCHE = '^';
    static constexpr char AVATI = 'o';
    static constexpr char BANDERIN = 'C';
    static constexpr char PORTAL = 'F';

    // The only tiles with colliders and the only ground.
    static constexpr std::string_view SOLIDOS = "#=?!S";

    static constexpr double TILE = 1.0;
    // The water's surface, just above the bottom row; below it is death.
    static constexpr double NIVEL_AGUA = 1.15;
    // Every level is entered here: x, and the height counted down from the top.
    static constexpr double ENTRADA_X = 4.0;
    static constexpr int ENTRADA_BAJO_TOPE = 7;

    static constexpr bool es_solido(char c) { return SOLIDOS.find(c) != std::string_view::npos; }
    static constexpr bool es_bloque(char c) { return c == PANAL || c == KAA; }

    // The part of its tile a solid tile is drawn over, from the tile's lower
    // edge (0) to its top (1). Every solid tile collides as the whole tile, so
    // what is drawn thinner leaves a gap on screen that the body cannot use:
    // platforms are drawn as thick as they collide for that reason, and no
    // level puts a block (a prop hanging in its tile, no bigger than the log
    // it leaves) one tile above a floor. Non-solid tiles are drawn over nothing.
    struct Dibujo {
        double abajo, arriba;
    };
    static constexpr Dibujo dibujo(char c) {
        if (es_bloque(c)) return {0.08, 0.92};  // the log: radius 0.42 about the tile's centre
        if (es_solido(c)) return {0.0, 1.0};
        return {0.5, 0.5};
    }

    struct Jefe {
        char letra;
        std::string_view clase;
        int hp;
    };
    static constexpr std::array<Jefe, 8> JEFES{{
        {'T', "teju", 5},
        {'M', "mboi", 5},
        {'N', "monai", 6},
        {'J', "jasy", 4},
        {'U', "kurupi", 6},
        {'A', "aoao", 3},
        {'L', "luiso", 5},
        {'Z', "tau", 6},
    }};
    // The boss of a letter, or null for any other character.
    static constexpr const Jefe* jefe(char c) {
        for (const Jefe& j : JEFES)
            if (j.letra == c) return &j;
        return nullptr;
    }

    // What a critter tile places: kind, behaviour, starting speed (negative
    // is toward -x) and how far above the tile foot it stands. The caiman
    // ("y") does not stand on its tile: it waits at `ALTURA_JAKARE` in the
    // column's middle.
    struct Bicho {
        std::string_view clase;
        std::string_view modo;
        double vel;
        double sobre_pie;
    };
    static constexpr double ALTURA_JAKARE = NIVEL_AGUA - 0.45;
    static constexpr Bicho MBOIMI{"mboimi", "camina", -1.3, 0.0};
    static constexpr Bicho KAI{"kai", "salta", -0.35, 0.0};
    static constexpr Bicho POMBERO{"pombero", "salta", -0.35, 0.0};
    static constexpr Bicho GUYRA{"guyra", "vuela", -1.9, 2.2};
    static constexpr Bicho PORA{"pora", "vuela", -1.1, 1.3};
    static constexpr Bicho MALAVISION{"malavision", "vuela", -1.1, 1.3};
    static constexpr Bicho TATU{"tatu", "embiste", -0.7, 0.0};
    static constexpr Bicho JAGUARETE{"jaguarete", "acecha", -0.8, 0.0};
    static constexpr Bicho NANDU{"nandu", "cuelga", 0.0, 0.9};
    static constexpr Bicho JAKARE{"jakare", "acecha_agua", 0.0, 0.0};
    // The critter of a tile in world `mundo` (1 to 8), or null when the tile
    // places none.
    static constexpr const Bicho* bicho(char c, int mundo) {
        switch (c) {
        case '3': return &MBOIMI;
        case '2': return es_noche(mundo) ? &POMBERO : &KAI;
        case '5': return &GUYRA;
        case '1': return mundo_valido(mundo) >= 4 ? &MALAVISION : &PORA;
        case '6': return &PORA;
        case '4': return &TATU;
        case 'g': return &JAGUARETE;
        case 'n': return &NANDU;
        case 'y': return &JAKARE;
        default: return nullptr;
        }
    }

    // World numbers outside 1 to 8 are taken as the nearest of them.
    static constexpr int mundo_valido(int mundo) { return mundo < 1 ? 1 : mundo > 8 ? 8 : mundo; }
    // A moon in the sky, and the night goblin in the monkey's place.
    static constexpr bool es_noche(int mundo) {
        mundo = mundo_valido(mundo);
        return mundo == 2 || mundo == 5 || mundo == 7 || mundo == 8;
    }
    // Background plants at even spacing instead of at random.
    static constexpr bool plantas_parejas(int mundo) { return mundo_valido(mundo) == 6; }
    // The last boss's fall brings the finale instead of a portal.
    static constexpr bool es_final(int mundo) { return mundo_valido(mundo) == 8; }
};

} // namespace rivera
