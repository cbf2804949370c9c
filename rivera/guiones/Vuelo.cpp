#include "rivera/guiones/Vuelo.h"

#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/Movimiento.h"

#include <algorithm>
#include <cmath>

namespace rivera {

namespace {
// Kept between the box and what stopped it.
constexpr double SEPARACION = 1e-6;
} // namespace

double Vuelo::medio_ancho() const { return Movimiento::ANCHO_CUERPO / 2 + HOLGURA; }
double Vuelo::alto() const { return Movimiento::ALTO_CUERPO + 2 * HOLGURA; }

bool Vuelo::choca(double x, double y) const {
    const double w = medio_ancho(), h = alto();
    const int c0 = int(std::floor(x - w)), c1 = int(std::ceil(x + w)) - 1;
    // Row r spans heights alto-1-r to alto-r.
    const int a = nivel_.alto();
    const int r0 = int(std::floor(a - (y + h))), r1 = int(std::ceil(a - y)) - 1;
    for (int r = std::max(r0, 0); r <= std::min(r1, a - 1); ++r)
        for (int c = std::max(c0, 0); c <= c1; ++c)
            if (nivel_.solido(c, r)) return true;
    return false;
}

Vuelo::Resultado Vuelo::volar(double x, double y, const Plan& plan, Testigo* testigo) const {
    const double dt = Movimiento::PASO;
    const double w = medio_ancho(), h = alto();
    const int a = nivel_.alto();
    double vx = plan.vx0, vy = 0;
    bool en_el_aire = false;
    Resultado r;
    r.x_min = x;
    for (int paso = 0; paso < PASOS_MAX; ++paso) {
        const int eje = paso < plan.cambio ? plan.eje0 : plan.eje1;
        if (eje != 0)
            vx += Movimiento::ACELERACION * eje * dt;
        else
            vx *= Movimiento::ROCE;
        vx = std::clamp(vx, -Movimiento::VEL_MAX_X, Movimiento::VEL_MAX_X);
        if (paso == 0 && plan.salta) vy = Movimiento::VEL_SALTO;
        const bool sostenido = plan.salta && paso < plan.sostener;
        const double g = sostenido && vy > 0 ? Movimiento::GRAVEDAD_SOSTENIDA : Movimiento::GRAVEDAD;
        vy = std::max(vy - g * dt, -Movimiento::VEL_MAX_Y);

        // Across, then up or down: each stops a hair short of the tile met.
        double nx = x + vx * dt;
        if (choca(nx, y)) {
            nx = vx > 0 ? std::floor(x + w + vx * dt) - w - SEPARACION : std::ceil(x - w + vx * dt) + w + SEPARACION;
            if (choca(nx, y)) nx = x;
            vx = 0;
        }
        x = nx;
        double ny = y + vy * dt;
        bool suelo = false;
        if (choca(x, ny)) {
            if (vy < 0) {
                // Feet onto the top of the tile row below.
                ny = a - std::floor(a - ny) + SEPARACION;
                suelo = true;
            } else {
                const double cabeza = ny + h;
                ny = (a - std::ceil(a - cabeza)) - h - SEPARACION;
                if (testigo) testigo->techo(x, ny);
            }
            if (choca(x, ny)) ny = y;
            vy = 0;
        }
        y = ny;
        r.x_min = std::min(r.x_min, x);
        r.pasos = paso + 1;
        if (testigo) testigo->paso(x, y);

        const int fila = nivel_.fila_de(y + Movimiento::ALTURA_PELIGRO);
        if (y < ALTURA_AHOGO || nivel_.casilla(int(std::floor(x)), fila) == Casillas::PINCHE) {
            r.fin = Fin::Muerto;
            r.x = x;
            r.y = y;
            return r;
        }
        if (!suelo) en_el_aire = true;
        // A plan that only walks along its floor leads nowhere new.
        if (!en_el_aire && paso >= PASOS_EN_EL_SUELO) break;
        if (suelo && en_el_aire) {
            r.fin = Fin::Parado;
            r.x = x;
            r.y = y;
            return r;
        }
    }
    r.x = x;
    r.y = y;
    return r;
}

} // namespace rivera
