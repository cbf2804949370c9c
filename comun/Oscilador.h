#pragma once
#include "comun/Onda.h"

#include <cstddef>

namespace comun {

// A waveform read sample by sample: each call advances the phase by one
// sample at the given frequency, then gives the value there. The phase is
// kept within one cycle, which spares the modulo and keeps the sine fast.
class Oscilador {
public:
    Oscilador(Onda::Forma forma, double tasa) : _forma(forma), _radianes_por_hz(6.283185307179586 / tasa) {}
    double siguiente(double hz);

    // The sine of a phase within [0, 2 pi), to within 1e-10: a few
    // multiplications instead of a library call, for the long sine voices.
    static double seno(double fase);

private:
    Onda::Forma _forma;
    double _radianes_por_hz;
    double _fase = 0;
};

// The fall from 1 to 0.0001 (-80 dB) over n samples: 0.0001 raised to i / n at
// sample i, by steady multiplication, set exact again every 1024 samples.
class Caida {
public:
    explicit Caida(size_t n);
    double siguiente();

private:
    size_t _n;
    size_t _i = 0;
    double _valor = 1;
    double _razon;
};

} // namespace comun
