#pragma once
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/MapaDistancias.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace senderos {

// The trail mode's dictionary of cell codes and its grid queries. A trail
// world is a grid of equal-length rows (`filas`), one character per cell, row
// y growing south and column x growing east. Nothing here keeps state.
class Grilla {
public:
    static constexpr char PARED = '#';
    static constexpr char PISO = '.';
    static constexpr char AGUA = '~';
    static constexpr char ENTRADA = 'E';
    static constexpr char ARENA = 'B';
    static constexpr char BANDERIN = 'C';
    static constexpr char AVATI = 'o';
    static constexpr char EIRA = '?';
    static constexpr char KAA = '!';
    static constexpr char RAMA = 'r';
    static constexpr char PORA = '1';
    static constexpr char KAI = '2';
    static constexpr char MBOIMI = '3';
    static constexpr char TATU = '4';
    static constexpr char GUYRA = '5';
    static constexpr char JAGUARETE = 'g';
    static constexpr char NANDU = 'n';
    static constexpr char JAKARE = 'y';

    // Every code but the wall; anything else a data file brings counts as wall.
    static constexpr std::string_view CAMINABLES = ".~EBCo?!r12345gnyTMNJUALZ";
    static constexpr std::string_view MOJADAS = "~y";
    static constexpr std::string_view BICHOS = "12345gny";
    static constexpr std::string_view BICHOS_AGUA = "y";

    // North, east, south, west: every search looks at neighbours in this order.
    static constexpr std::array<Celda, 4> DIRS{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

    struct Jefe {
        char letra;
        std::string_view clase;
        int hp;
        std::string_view nombre;
        std::string_view bajada;
    };

    // The one place where the trail bosses' identities are fixed.
    static constexpr std::array<Jefe, 8> JEFES{{
        {'T', "teju", 5, "TEJU JAGUA", "siete cabezas, una sola furia"},
        {'M', "mboi", 5, "MBÓI TU'Ĩ", "la serpiente que grita"},
        {'N', "monai", 6, "MOÑÁI", "los cuernos que hipnotizan"},
        {'J', "jasy", 4, "JASY JATERÉ", "el niño que roba el sueño"},
        {'U', "kurupi", 6, "KURUPI", "el lazo que arrastra"},
        {'A', "aoao", 3, "AO AO", "uno se vuelve dos"},
        {'L', "luiso", 5, "LUISÕ", "el séptimo hijo, perro de la muerte"},
        {'Z', "tau", 6, "TAU", "el que se llevó a Kerana"},
    }};

    // The boss standing on a letter, or nullptr when the letter names none.
    static const Jefe* jefe(char letra);

    static bool caminable(char ch);
    static bool mojada(char ch);
    // The code at a cell; outside the grid everything is wall.
    static char en(const std::vector<std::string>& filas, Celda c);

    // Breadth-first step distances from `desde` to every cell reachable
    // through walkable cells; wet cells are never entered while `evitar_agua`.
    // The start is recorded at 0 whatever it holds.
    static MapaDistancias distancias(const std::vector<std::string>& filas, Celda desde,
                                     bool evitar_agua = true);
    // The same search written into `destino`, reusing its storage: the world
    // rebuilds its pursuit field this way several times a second.
    static void distancias(const std::vector<std::string>& filas, Celda desde, bool evitar_agua,
                           MapaDistancias& destino);

    // A shortest 4-connected route from `desde` to `hasta`, both included,
    // avoiding water; empty when `hasta` cannot be reached.
    static std::vector<Celda> camino(const std::vector<std::string>& filas, Celda desde, Celda hasta);

    // Joins a grid being edited cell by cell back into row strings.
    static std::vector<std::string> a_filas(const std::vector<std::vector<char>>& g);
};

} // namespace senderos
