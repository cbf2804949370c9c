/*
 * Maps waveform names to their kinds and real values to 16-bit samples.
 */
#include "comun/Onda.h"

#include <algorithm>
#include <cmath>

namespace comun {

Onda::Forma Onda::forma(std::string_view tipo) {
    if (tipo == "square") return Forma::Cuadrada;
    if (tipo == "sawtooth") return Forma::Sierra;
    if (tipo == "triangle") return Forma::Triangulo;
    if (tipo == "ruido") return Forma::Ruido;
    return Forma::Seno;
}

int16_t Onda::muestra(double x) {
    // clamp would let NaN through, and converting it to an integer is undefined, so it becomes
    // silence.
    if (std::isnan(x)) return 0;
    return static_cast<int16_t>(std::clamp(x, -1.0, 1.0) * 32767.0);
}

} // namespace comun
