#include "senderos/guiones/ArchivoSenderos.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace senderos {

namespace {
// The last world always ends in Tau's arena, so its entry must say where.
constexpr int MUNDO_FINAL = 8;

// Whether the entry's grid lies within the bound, told before anything of it
// is copied or built (a grid of millions of cells took half a minute and
// gigabytes to load). What it holds is checked afterwards.
bool cabe(const nlohmann::json& entrada, std::string& motivo) {
    const auto filas = entrada.find("filas");
    if (filas == entrada.end() || !filas->is_array()) return true;
    size_t ancho = 0;
    for (const nlohmann::json& fila : *filas)
        if (fila.is_string()) ancho = std::max(ancho, fila.get_ref<const std::string&>().size());
    if (filas->size() <= size_t(ArchivoSenderos::ALTO_MAX) && ancho <= size_t(ArchivoSenderos::ANCHO_MAX)) return true;
    motivo = "the grid is " + std::to_string(ancho) + " x " + std::to_string(filas->size()) + " cells, more than " +
             std::to_string(ArchivoSenderos::ANCHO_MAX) + " x " + std::to_string(ArchivoSenderos::ALTO_MAX);
    return false;
}
} // namespace

std::optional<ResultadoSendero> ArchivoSenderos::buscar(const std::filesystem::path& ruta, int mundo) {
    std::error_code ec;
    const std::filesystem::file_status estado = std::filesystem::status(ruta, ec);
    if (estado.type() == std::filesystem::file_type::not_found) return std::nullopt;
    // A named pipe or a device in its place would hold the load waiting, or
    // never end: only a regular file is read, and no more of it than the cap.
    if (estado.type() != std::filesystem::file_type::regular) {
        engine::Log::warningf("%s: not a regular file; not read", ruta.string().c_str());
        return std::nullopt;
    }
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) {
        engine::Log::warningf("%s: cannot be opened; the trail worlds are generated", ruta.string().c_str());
        return std::nullopt;
    }
    // The size told may be stale or false: never more than the cap is read.
    std::string texto;
    char trozo[16384];
    while (texto.size() <= BYTES_MAX && archivo.read(trozo, sizeof trozo).gcount() > 0)
        texto.append(trozo, size_t(archivo.gcount()));
    if (texto.size() > BYTES_MAX) {
        engine::Log::warningf("%s: larger than %zu bytes; not read", ruta.string().c_str(), BYTES_MAX);
        return std::nullopt;
    }
    return buscar_en(texto, ruta.string(), mundo);
}

std::optional<ResultadoSendero> ArchivoSenderos::buscar_en(std::string_view texto, const std::string& origen,
                                                           int mundo) {
    const engine::JsonText leido = engine::JsonText::parse(texto);
    if (leido.too_deep) {
        engine::Log::warningf("%s: lists and objects nest deeper than %d levels; not read", origen.c_str(),
                              engine::JsonText::MAX_DEPTH);
        return std::nullopt;
    }
    const nlohmann::json& datos = leido.value;
    // A file that is there but gives nothing is named: whoever put it there expects it to count.
    if (datos.is_discarded()) {
        engine::Log::warningf("%s: not valid JSON; the trail worlds are generated", origen.c_str());
        return std::nullopt;
    }
    if (!datos.is_object() || !datos.contains("mundos") || !datos["mundos"].is_array()) {
        engine::Log::warningf("%s: no \"mundos\" list of worlds; the trail worlds are generated", origen.c_str());
        return std::nullopt;
    }

    const nlohmann::json& mundos = datos["mundos"];
    for (size_t i = 0; i < mundos.size(); ++i) {
        const nlohmann::json& entrada = mundos[i];
        if (!entrada.is_object() || !entrada.contains("mundo") || !entrada["mundo"].is_number_integer()) {
            engine::Log::warningf("%s: skipping entry %zu: %s", origen.c_str(), i,
                                  entrada.is_object() ? "no whole-number \"mundo\"" : "not an object");
            continue;
        }
        if (entrada["mundo"].get<long long>() != mundo) continue;
        std::string motivo;
        std::optional<ResultadoSendero> leido =
            cabe(entrada, motivo) ? ResultadoSendero::desde_json(entrada, &motivo, ResultadoSendero::Forma::DeArchivo)
                                  : std::nullopt;
        if (leido && mundo == MUNDO_FINAL && !entrada.contains("arena")) {
            leido.reset();
            motivo = "world 8 needs \"arena\"";
        }
        if (leido) return leido;
        engine::Log::warningf("%s: skipping entry %zu of world %d: %s", origen.c_str(), i, mundo,
                              motivo.c_str());
    }
    return std::nullopt;
}

} // namespace senderos
