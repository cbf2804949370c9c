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
// The thunder is made to cut through a game; over this music it sits lower.
constexpr double EFECTOS_DB = -9.0;
constexpr float PICO = 0.7f;  // -3 dB: room for the codec's overshoot on the thunder's edges
}

Banda Banda::mezclar(double segundos) {
    // Sound effects that draw from the unseeded generator draw the same every run.
    engine::seed_unseeded_rng(1970);
    engine::Mixer mezclador(TASA);
    Banda banda;
    {
        engine::SceneTree arbol;
        auto* sonido = arbol.add_service(comun::Servicios::SONIDO, std::make_unique<comun::Sonido>(mezclador));
        for (int v = 0; v < sonido->reproductores().size(); ++v)
            mezclador.set_volume_db(sonido->reproductores().voice(v), EFECTOS_DB);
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
    // The last quarter second fades out, so the file never ends on a cut.
    const size_t cola = size_t(0.25 * TASA);
    const size_t total = banda.muestras.size() / 2;
    for (size_t i = total > cola ? total - cola : 0; i < total; ++i) {
        const float g = float(total - i) / float(cola);
        banda.muestras[2 * i] *= g;
        banda.muestras[2 * i + 1] *= g;
    }
    float pico = 0;
    for (float m : banda.muestras) pico = std::max(pico, std::abs(m));
    if (pico > 0)
        for (float& m : banda.muestras) m *= PICO / pico;
    return banda;
}

} // namespace portada
