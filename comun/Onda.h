#pragma once
#include <cstdint>
#include <string_view>

namespace comun {

// The waveforms shared by the synthesizer and the music, by their text key
// (Oscilador reads them), and the one rule for turning a value into a
// 16-bit sample.
class Onda {
public:
    enum class Forma { Cuadrada, Sierra, Triangulo, Ruido, Seno };

    // "square", "sawtooth", "triangle", "ruido"; any other name is a sine.
    static Forma forma(std::string_view tipo);
    // Clamped to [-1, 1], times 32767, cut toward zero.
    static int16_t muestra(double x);
};

} // namespace comun
