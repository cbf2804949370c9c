#include "comun/Onda.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace comun {

Onda::Forma Onda::forma(std::string_view tipo) {
    if (tipo == "square") return Forma::Cuadrada;
    if (tipo == "sawtooth") return Forma::Sierra;
    if (tipo == "triangle") return Forma::Triangulo;
    if (tipo == "ruido") return Forma::Ruido;
    return Forma::Seno;
}

double Onda::valor(Forma forma, double fase) {
    constexpr double PI = std::numbers::pi;
    switch (forma) {
    case Forma::Cuadrada:
        return std::sin(fase) >= 0 ? 1.0 : -1.0;
    case Forma::Sierra:
        return std::fmod(fase, 2 * PI) / PI - 1.0;  // -1 to +1 in each cycle
    case Forma::Triangulo:
        return 2.0 * std::fabs(std::fmod(fase, 2 * PI) / PI - 1.0) - 1.0;  // +1 at the start, -1 halfway
    case Forma::Ruido:
    case Forma::Seno:
        break;
    }
    return std::sin(fase);
}

int16_t Onda::muestra(double x) {
    if (std::isnan(x)) return 0;
    return static_cast<int16_t>(std::clamp(x, -1.0, 1.0) * 32767.0);
}

} // namespace comun
