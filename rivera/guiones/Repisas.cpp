#include "rivera/guiones/Repisas.h"

#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/Movimiento.h"

#include <cmath>

namespace rivera {

namespace {
// Steps by which the ends of a ledge are felt out.
constexpr double TANTEO = 0.02;
// Least of the body kept over the ledge when hanging over its edge.
constexpr double APOYO = 0.1;
// Feet that came to rest on a floor just past where a ledge's ends were
// felt out still stand on it.
constexpr double HOLGURA_EN = 0.3;
} // namespace

bool Repisas::se_para(const Vuelo& vuelo, double x, double y) const {
    if (vuelo.choca(x, y)) return false;
    return nivel_.casilla(int(std::floor(x)), nivel_.fila_de(y + Movimiento::ALTURA_PELIGRO)) != Casillas::PINCHE;
}

Repisas::Repisas(const Nivel& nivel) : nivel_(nivel) {
    const Vuelo vuelo(nivel);
    const double w = vuelo.medio_ancho();
    const int ancho = nivel.ancho, alto = nivel.alto();
    por_casilla_.assign(size_t(ancho) * size_t(alto), -1);
    for (int r = 0; r + 1 < alto; ++r) {
        // The feet stand a skin above the floor, as the body comes to rest.
        const double y = nivel.base_de_fila(r) + Vuelo::piel();
        if (y < Vuelo::ALTURA_AHOGO) continue;
        for (int c = 0; c < ancho;) {
            auto de_pie = [&](int col) {
                return col < ancho && nivel.solido(col, r + 1) && !nivel.solido(col, r) && se_para(vuelo, col + 0.5, y);
            };
            if (!de_pie(c)) {
                ++c;
                continue;
            }
            Repisa rp;
            rp.fila = r;
            rp.c0 = c;
            while (de_pie(c + 1)) ++c;
            rp.c1 = c;
            rp.y = y;
            rp.izquierda = rp.c0 + 0.5;
            while (rp.izquierda - TANTEO >= rp.c0 - w + APOYO && se_para(vuelo, rp.izquierda - TANTEO, y))
                rp.izquierda -= TANTEO;
            rp.derecha = rp.c1 + 0.5;
            while (rp.derecha + TANTEO <= rp.c1 + 1 + w - APOYO && se_para(vuelo, rp.derecha + TANTEO, y))
                rp.derecha += TANTEO;
            for (int k = rp.c0; k <= rp.c1; ++k) por_casilla_[size_t(r) * size_t(ancho) + size_t(k)] = int(repisas_.size());
            repisas_.push_back(rp);
            ++c;
        }
    }
}

int Repisas::en(double x, double y) const {
    const int r = nivel_.fila_de(y + 0.01);
    if (r < 0 || r >= nivel_.alto()) return -1;
    const int c = int(std::floor(x));
    for (int k : {c, c - 1, c + 1}) {
        if (k < 0 || k >= nivel_.ancho) continue;
        const int id = por_casilla_[size_t(r) * size_t(nivel_.ancho) + size_t(k)];
        if (id < 0) continue;
        const Repisa& rp = repisas_[size_t(id)];
        if (x >= rp.izquierda - HOLGURA_EN && x <= rp.derecha + HOLGURA_EN && std::fabs(y - rp.y) < 0.01) return id;
    }
    return -1;
}

} // namespace rivera
