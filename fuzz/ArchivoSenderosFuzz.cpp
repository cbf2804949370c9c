// The trail data file. Whatever the text, each world's search gives nothing
// or a grid the world can be built on: rows of one length, the entrance, the
// boss and the arena inside it, counts no larger than its cells. What it
// gives writes out and reads back the same, and the first searches the world
// runs on it (the distances from the entrance, the way to the boss) finish.
#include "engine/core/Log.h"
#include "fuzz/Exigir.h"
#include "senderos/guiones/ArchivoSenderos.h"
#include "senderos/guiones/Grilla.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

using senderos::ResultadoSendero;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
    for (int mundo = 1; mundo <= 8; ++mundo) {
        const std::optional<ResultadoSendero> r = senderos::ArchivoSenderos::buscar_en(texto, "senderos.json", mundo);
        if (!r) continue;
        EXIGIR(!r->filas.empty());
        EXIGIR(r->ancho <= senderos::ArchivoSenderos::ANCHO_MAX && r->alto <= senderos::ArchivoSenderos::ALTO_MAX);
        EXIGIR(r->alto == int(r->filas.size()));
        for (const std::string& fila : r->filas) EXIGIR(r->ancho == int(fila.size()));
        const ResultadoSendero::Recuadro grilla{0, 0, r->ancho - 1, r->alto - 1};
        EXIGIR(grilla.contiene(r->entrada));
        EXIGIR(grilla.contiene(r->jefe));
        EXIGIR(r->arena.x0 <= r->arena.x1 && r->arena.y0 <= r->arena.y1);
        EXIGIR(grilla.contiene({r->arena.x0, r->arena.y0}) && grilla.contiene({r->arena.x1, r->arena.y1}));
        const int64_t celdas = int64_t{r->ancho} * r->alto;
        EXIGIR(r->espina >= 0 && r->espina <= celdas);
        EXIGIR(r->alcobas >= 0 && r->alcobas <= celdas);

        const std::optional<ResultadoSendero> releido = ResultadoSendero::desde_json(r->a_json());
        EXIGIR(releido && *releido == *r);

        const senderos::MapaDistancias distancias = senderos::Grilla::distancias(r->filas, r->entrada);
        EXIGIR(distancias.pasos(r->entrada) == 0);
        const std::vector<senderos::Celda> camino = senderos::Grilla::camino(r->filas, r->entrada, r->jefe);
        EXIGIR(camino.empty() || (camino.front() == r->entrada && camino.back() == r->jefe));
    }
    return 0;
}
