/*
 * Answers questions about a level's tiles in world coordinates: what is solid, how high the ground
 * is and where there is room to stand. Rows count down from the top while heights count up from
 * the bottom, so the top face of row r is at alto() - r. suelo_libre combines the other height
 * queries to find a standing place.
 */
#include "rivera/guiones/Grilla.h"

#include "rivera/guiones/Casillas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rivera {

Grilla::Grilla(Nivel nivel) : _nivel(std::move(nivel)) {}

void Grilla::poner(int c, int r, char t) {
    // The column is checked against its own row's length, so rows of different lengths are
    // handled.
    if (r < 0 || r >= alto() || c < 0 || size_t(c) >= _nivel.filas[size_t(r)].size()) return;
    _nivel.filas[size_t(r)][size_t(c)] = t;
}

int Grilla::columna_de(float x) {
    // Far outside the grid the answer only has to be outside it too.
    const float c = std::floor(x);
    // Written as a negation so that NaN also ends up here; converting it to int would be
    // undefined.
    if (!(c > -1e6f)) return -1;
    if (!(c < 1e9f)) return 1000000000;
    return int(c);
}

glm::vec3 Grilla::centro(int c, int r) const { return {float(c) + 0.5f, base_de_fila(r) + 0.5f, -0.5f}; }

glm::vec3 Grilla::pie(int c, int r) const { return {float(c) + 0.5f, base_de_fila(r), -0.5f}; }

bool Grilla::hay_solido(float x, float y) const { return solido(columna_de(x), fila_de(y)); }

bool Grilla::peligro_en(float x, float y) const { return tile(columna_de(x), fila_de(y)) == Casillas::PINCHE; }

// Climbs from the bottom row and stops at the first gap, so floating platforms don't count. With
// 10 rows and rows 7 to 9 solid it gives 3; a hole at the bottom gives -1.
float Grilla::suelo_firme(float x) const {
    const int c = columna_de(x);
    if (c < 0 || c >= ancho() || alto() == 0) return -1.0f;
    int r = alto() - 1;
    if (!solido(c, r)) return -1.0f;
    while (r > 0 && solido(c, r - 1)) --r;
    return float(alto() - r);
}

// Scans from the top, so here a floating platform does count.
float Grilla::piso_bajo(float x) const {
    const int c = columna_de(x);
    if (c < 0 || c >= ancho()) return 2.0f;
    for (int r = 0; r < alto(); ++r)
        if (solido(c, r)) return float(alto() - r);
    return 1.0f;
}

bool Grilla::libre_encima(int c, float y, int filas) const {
    // With 10 rows and ground at height 3 this is row 6, the one the feet occupy.
    const int primera = int(float(alto()) - y) - 1;
    int vistas = 0;
    for (int r = primera; r > primera - filas; --r) {
        // Open sky counts as room only if at least one row was checked.
        if (r < 0) return vistas > 0;  // above the top row
        const char t = tile(c, r);
        if (r == primera && t != Casillas::VACIO && t != Casillas::AVATI) return false;
        if (Casillas::es_solido(t)) return false;
        ++vistas;
    }
    return true;
}

glm::vec3 Grilla::suelo_libre(float x, float desde) const {
    constexpr int LEJOS = 40;
    constexpr int ROOM = 3;
    // Within [2, ancho − 2]; a level narrower than that has only its middle.
    const float lo = 2.0f, hi = std::max(2.0f, float(ancho()) - 2.0f);
    // Tries nearer columns first, and the right side before the left at equal distance.
    for (int i = 0; i < LEJOS; ++i)
        for (int lado : {1, -1}) {
            const float px = std::clamp(x + float(lado * i), lo, hi);
            if (px < desde) continue;
            const float alto_suelo = suelo_firme(px);
            if (alto_suelo > 0.0f && libre_encima(columna_de(px), alto_suelo, ROOM)) return {px, alto_suelo, -0.4f};
        }
    // With no free spot found, the grid's limits win over `desde`, and headroom is no longer
    // required.
    const float px = std::clamp(std::max(x, desde), lo, hi);
    const float firme = suelo_firme(px);
    return {px, firme > 0.0f ? firme : piso_bajo(px), -0.4f};
}

std::string Grilla::clave(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }

std::vector<Grilla::Tramo> Grilla::tramos() const {
    std::vector<Tramo> tramos;
    for (int r = 0; r < alto(); ++r) {
        const int largo = int(filas()[size_t(r)].size());
        for (int c = 0; c < largo;) {
            if (!solido(c, r)) {
                ++c;
                continue;
            }
            const int x0 = c;
            while (c < largo && solido(c, r)) ++c;
            // The end is exclusive: solid columns 2, 3 and 5 give the runs 2 to 4 and 5 to 6.
            tramos.push_back({r, x0, c});
        }
    }
    return tramos;
}

} // namespace rivera
