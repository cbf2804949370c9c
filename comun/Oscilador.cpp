#include "comun/Oscilador.h"

#include <cmath>
#include <numbers>

namespace comun {

double Oscilador::siguiente(double hz) {
    constexpr double PI = std::numbers::pi;
    _fase += _radianes_por_hz * hz;
    if (_fase >= 2 * PI) _fase = _fase - 2 * PI < 2 * PI ? _fase - 2 * PI : std::fmod(_fase, 2 * PI);
    switch (_forma) {
    case Onda::Forma::Cuadrada:
        return _fase <= PI ? 1.0 : -1.0;  // where the sine is not negative
    case Onda::Forma::Sierra:
        return _fase / PI - 1.0;
    case Onda::Forma::Triangulo:
        return 2.0 * std::fabs(_fase / PI - 1.0) - 1.0;
    case Onda::Forma::Ruido:
    case Onda::Forma::Seno:
        break;
    }
    return seno(_fase);
}

double Oscilador::seno(double fase) {
    constexpr double PI = std::numbers::pi;
    // Fold onto [0, pi / 2], where the series converges fast, keeping the sign.
    double signo = 1;
    if (fase > PI) {
        fase -= PI;
        signo = -1;
    }
    if (fase > PI / 2) fase = PI - fase;
    const double x2 = fase * fase;
    // Taylor to x^15: the first term left out is under 1e-11 at pi / 2.
    double p = -1.0 / 1307674368000.0;
    p = p * x2 + 1.0 / 6227020800.0;
    p = p * x2 - 1.0 / 39916800.0;
    p = p * x2 + 1.0 / 362880.0;
    p = p * x2 - 1.0 / 5040.0;
    p = p * x2 + 1.0 / 120.0;
    p = p * x2 - 1.0 / 6.0;
    p = p * x2 + 1.0;
    return signo * fase * p;
}

Caida::Caida(size_t n) : _n(n), _razon(n > 0 ? std::pow(0.0001, 1.0 / double(n)) : 1.0) {}

double Caida::siguiente() {
    if (_i % 1024 == 0) _valor = std::pow(0.0001, double(_i) / double(_n));
    double v = _valor;
    _valor *= _razon;
    ++_i;
    return v;
}

} // namespace comun
