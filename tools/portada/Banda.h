#pragma once
#include <vector>

namespace portada {

// The intro clip's soundtrack, mixed by the engine's mixer on a clock of its
// own: the intro's music (Obertura) and the game's synthesizer service in a
// tree with no window, a fixed step at a time, so every run gives the same
// samples. Interleaved stereo, brought to a peak of -3 dB.
struct Banda {
    static constexpr int TASA = 48000;
    static constexpr int PASOS_POR_SEGUNDO = 240;  // 200 frames a step: notes land within 4 ms
    static constexpr double DURA = 6.4;            // the clip's 6.2 s and the last chord's tail

    std::vector<float> muestras;  // left, right, left, ...
    int frames() const { return int(muestras.size() / 2); }

    static Banda mezclar(double segundos = DURA);
};

} // namespace portada
