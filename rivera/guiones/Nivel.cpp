/*
 * Looks up a level's tiles and title; since row 0 is the top while y grows upward, fila_de flips
 * heights into rows, and casilla accepts the out-of-grid rows it can return.
 */
#include "rivera/guiones/Nivel.h"

#include "rivera/guiones/Casillas.h"

#include <cmath>
#include <string_view>

namespace rivera {

namespace {

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string recortar(std::string_view s) {
    while (!s.empty() && es_blanco(s.front())) s.remove_prefix(1);
    while (!s.empty() && es_blanco(s.back())) s.remove_suffix(1);
    return std::string(s);
}

} // namespace

std::string Nivel::titulo() const {
    static constexpr std::string_view PUNTO = "\u00b7";
    const size_t ultimo = nombre.rfind(PUNTO);
    if (ultimo == std::string::npos) return recortar(nombre);
    // The dot takes two bytes in UTF-8, so its whole size is skipped.
    return recortar(std::string_view(nombre).substr(ultimo + PUNTO.size()));
}

char Nivel::casilla(int columna, int fila) const {
    if (fila < 0 || fila >= alto() || columna < 0) return Casillas::VACIO;
    const std::string& f = filas[size_t(fila)];
    return size_t(columna) < f.size() ? f[size_t(columna)] : Casillas::VACIO;
}

bool Nivel::solido(int columna, int fila) const { return Casillas::es_solido(casilla(columna, fila)); }

// With 15 rows, y 6.5 gives row 8, and y 6 gives row 9, whose top edge it is.
int Nivel::fila_de(double y) const {
    // Far above or below the grid (or not a number) is held just outside it.
    const double f = std::floor(alto() - y);
    // Negated so that NaN, which fails the comparison, also stops here before the cast to int.
    if (!(f >= -1.0)) return -1;
    if (f > alto()) return alto();
    return int(f);
}

double Nivel::entrada_y() const { return alto() - Casillas::ENTRADA_BAJO_TOPE; }

} // namespace rivera
