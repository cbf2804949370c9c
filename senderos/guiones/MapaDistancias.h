#pragma once
#include "senderos/guiones/Celda.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace senderos {

// The answer of a breadth-first search over a trail grid (Grilla::distancias):
// steps from the start to every cell the search reached. Cells it did not
// reach are absent. Kept as a dense array over the grid, so looking a cell up
// costs nothing and a new search over the same grid allocates nothing.
class MapaDistancias {
public:
    // Steps from the start to `c`, or nothing when the search did not reach it.
    std::optional<int> pasos(Celda c) const;
    bool contiene(Celda c) const { return pasos(c).has_value(); }

    // Number of cells reached, the start included; 0 for an empty map.
    std::size_t size() const { return _orden.size(); }
    bool empty() const { return _orden.empty(); }

    // The reached cells in the order the search took them: the start first,
    // then by growing distance, ties in north, east, south, west order.
    const std::vector<Celda>& orden() const { return _orden; }

    void vaciar();

private:
    friend class Grilla;

    static constexpr int SIN_LLEGAR = -1;

    void _empezar(int ancho, int alto, Celda desde);
    bool _dentro(Celda c) const { return c.x >= 0 && c.y >= 0 && c.x < _ancho && c.y < _alto; }
    int& _en(Celda c) { return _pasos[static_cast<std::size_t>(c.y * _ancho + c.x)]; }
    int _en(Celda c) const { return _pasos[static_cast<std::size_t>(c.y * _ancho + c.x)]; }

    int _ancho = 0;
    int _alto = 0;
    std::vector<int> _pasos;    // one slot per grid cell, SIN_LLEGAR when not reached
    std::vector<Celda> _orden;  // the search queue; it also keeps a start lying outside the grid
};

} // namespace senderos
