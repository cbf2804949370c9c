/*
 * Prepares and reads the step counts of a grid search: _empezar sizes the slots and seeds the
 * queue, and pasos later answers from both.
 */
#include "senderos/guiones/MapaDistancias.h"

namespace senderos {

std::optional<int> MapaDistancias::pasos(Celda c) const {
    if (_dentro(c)) {
        int p = _en(c);
        if (p == SIN_LLEGAR) return std::nullopt;
        return p;
    }
    // Only the start can lie outside the grid.
    if (!_orden.empty() && c == _orden.front()) return 0;
    return std::nullopt;
}

void MapaDistancias::vaciar() {
    _ancho = 0;
    _alto = 0;
    _pasos.clear();
    _orden.clear();
}

void MapaDistancias::_empezar(int ancho, int alto, Celda desde) {
    _ancho = ancho;
    _alto = alto;
    _pasos.assign(static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto), SIN_LLEGAR);
    _orden.clear();
    // Room for each cell plus a start outside the grid, so appending cells need not reallocate.
    _orden.reserve(_pasos.size() + 1);
    _orden.push_back(desde);
    if (_dentro(desde)) _en(desde) = 0;
}

} // namespace senderos
