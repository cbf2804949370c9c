#pragma once
#include "engine/core/Rng.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/ResultadoSendero.h"

#include <cstdint>
#include <string>
#include <vector>

namespace senderos {

// Turns a grid size, a seed and a few options of a world record into a trail
// world: a one-cell trail, the spine, winding through solid bush from the
// entrance to a square boss arena, with clearings, dead-end alcoves, pickups,
// branches, critters, a checkpoint flag and, in river worlds, a river with
// caimans. One generator seeded with `semilla` makes every random choice, so
// the same arguments always give the same world.
class Sendero {
public:
    static constexpr Mundos::Tramo LARGO_TRAMO{5, 10};  // default serpent run lengths
    static constexpr int SALTO_CARRIL = 4;              // default least lane change, in rows
    static constexpr int ARENA = 7;                     // side of the square boss arena
    static constexpr int MARGEN = 2;                    // outer lanes' distance from the grid edge
    static constexpr int PASO_CARACOL = 5;              // distance between two turns of the spiral

    struct Opciones {
        bool rivera = true;
        char jefe = 'T';
        std::string bichos = "321";           // critter codes to place, one per character
        std::string trazado = "serpiente";    // "caracol" gives the spiral, anything else the serpent
        Mundos::Tramo tramo = LARGO_TRAMO;
        int salto = SALTO_CARRIL;
        int sentido = 1;                      // a negative value turns the spiral the other way
    };

    // The options a world record gives the generator.
    static Opciones opciones_de(const Mundos::Registro& registro);

    // Sizes must leave room for the margins, lanes and arena (the world
    // table's smallest is 38 x 26) and the shortest run must be a cell or more.
    static ResultadoSendero generar(int ancho, int alto, int64_t semilla);
    static ResultadoSendero generar(int ancho, int alto, int64_t semilla, const Opciones& opciones);

    // The spine that generar lays with the same arguments, entrance first.
    // The spine takes the generator's first draws, so it comes out the same.
    static std::vector<Celda> trazar_espina(int ancho, int alto, int64_t semilla, const Opciones& opciones);

private:
    using Recuadro = ResultadoSendero::Recuadro;

    Sendero(int ancho, int alto, int64_t semilla, const Opciones& opciones);

    void _trazar();
    void _serpiente();
    void _caracol();
    int _otro_carril(int y, int y_min, int y_max);
    void _ir_a_x(int x);
    void _ir_a_y(int y);

    void _ubicar_arena();
    void _abrir_claros();
    void _abrir_alcobas();
    void _llenar_arena();
    void _tender_rio();
    void _repartir();
    void _poner_jakare();
    void _marcar();
    ResultadoSendero _resultado() const;

    bool _recto(int i) const;
    int _vecinos_abiertos(Celda c) const;
    bool _dentro(Celda c) const;
    bool _lejos_del_borde(Celda c, int margen) const;
    char& _en(Celda c);
    char _en(Celda c) const;
    bool _en_claro(Celda c) const;
    void _aclarar(Celda c);

    const int _ancho;
    const int _alto;
    const int64_t _semilla;
    const Opciones& _opciones;
    const bool _es_caracol;
    const int _y0;                         // first lane
    engine::Rng _rng;
    std::vector<std::vector<char>> _g;     // the grid being carved, row by row
    std::vector<Celda> _espina;
    std::vector<bool> _claro;              // cells that belong to a clearing, one per grid cell
    Recuadro _arena;
    Recuadro _veda;                        // the arena grown by one cell: nothing else opens there
    Celda _centro{0, 0};
    int _alcobas = 0;
};

} // namespace senderos
