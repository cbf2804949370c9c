#include "tools/portada/Banda.h"

#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "tools/portada/Obertura.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace portada {

namespace {
constexpr float PICO = 0.89f;  // -1 dB
}

Banda Banda::mezclar(double segundos) {
    // Sound effects that draw from the unseeded generator draw the same every run.
    engine::seed_unseeded_rng(1970);
    engine::Mixer mezclador(TASA);
    Banda banda;
    {
        engine::SceneTree arbol;
        arbol.add_service(comun::Servicios::SONIDO, std::make_unique<comun::Sonido>(mezclador));
        arbol.root()->add<Obertura>(mezclador);
        constexpr int POR_PASO = TASA / PASOS_POR_SEGUNDO;
        const int pasos = int(std::ceil(segundos * PASOS_POR_SEGUNDO));
        banda.muestras.resize(size_t(pasos) * POR_PASO * 2);
        for (int p = 0; p < pasos; ++p) {
            arbol.frame(1.0 / PASOS_POR_SEGUNDO);
            mezclador.render(&banda.muestras[size_t(p) * POR_PASO * 2], POR_PASO);
            mezclador.reclaim();
        }
    }
    float pico = 0;
    for (float m : banda.muestras) pico = std::max(pico, std::abs(m));
    if (pico > 0)
        for (float& m : banda.muestras) m *= PICO / pico;
    return banda;
}

} // namespace portada
