/*
 * One pass over the grid fills a record per cell, and the queries afterwards only look records up.
 * The generator is local to the constructor, so heights and colours depend on seed, world number
 * and grid alone, not on the order in which cells are asked for.
 */
#include "senderos/guiones/AlturasDeParedes.h"

#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Vegetacion.h"

namespace senderos {

namespace {

// The cell's code; a wall past the end of a short row.
char caracter(const std::vector<std::string>& filas, Celda c) {
    const std::string& fila = filas[static_cast<std::size_t>(c.y)];
    // Only the right end is checked, so the caller must pass a row that exists and a column from 0
    // up.
    if (c.x >= static_cast<int>(fila.size())) return Grilla::PARED;
    return fila[static_cast<std::size_t>(c.x)];
}

} // namespace

engine::Rng AlturasDeParedes::generador(int64_t semilla, int mundo) {
    // Wraps like the generator's own arithmetic rather than overflowing.
    return engine::Rng(static_cast<uint64_t>(semilla) * 31u + static_cast<uint64_t>(static_cast<int64_t>(mundo)) * 7u);
}

// The width comes from the first row: longer rows are cut there and shorter ones filled with wall.
AlturasDeParedes::AlturasDeParedes(const std::vector<std::string>& filas, int64_t semilla, int mundo)
    : _ancho(filas.empty() ? 0 : static_cast<int>(filas.front().size())), _alto(static_cast<int>(filas.size())),
      _paredes(static_cast<std::size_t>(_ancho) * static_cast<std::size_t>(_alto)) {
    engine::Rng rng = generador(semilla, mundo);
    const float alto_masa = Medidas::ALTO_PARED - Medidas::ALTO_BARRANCA;
    for (int y = 0; y < _alto; ++y)
        for (int x = 0; x < _ancho; ++x) {
            if (Grilla::caminable(caracter(filas, {x, y}))) continue;
            Pared& pared = _paredes[static_cast<std::size_t>(y * _ancho + x)];
            if (Vegetacion::es_orilla(filas, {x, y})) {
                pared.tope = Medidas::ALTO_ORILLA;
                continue;
            }
            // Height is drawn before colour; swapping, adding or dropping a draw would change the
            // walls that follow.
            pared.masa = alto_masa * static_cast<float>(rng.randf_range(0.88, 1.12));
            pared.segundo_color = rng.randf() >= 0.5;
            pared.tope = Medidas::ALTO_BARRANCA + pared.masa;
        }
}

const AlturasDeParedes::Pared* AlturasDeParedes::_pared(Celda c) const {
    // A walkable cell passes this check and gives its untouched record, whose zeros read the same
    // as outside.
    if (c.x < 0 || c.y < 0 || c.x >= _ancho || c.y >= _alto) return nullptr;
    return &_paredes[static_cast<std::size_t>(c.y * _ancho + c.x)];
}

float AlturasDeParedes::tope(Celda c) const {
    const Pared* p = _pared(c);
    return p ? p->tope : 0.0f;
}

float AlturasDeParedes::masa(Celda c) const {
    const Pared* p = _pared(c);
    return p ? p->masa : 0.0f;
}

bool AlturasDeParedes::segundo_color(Celda c) const {
    const Pared* p = _pared(c);
    return p && p->segundo_color;
}

} // namespace senderos
