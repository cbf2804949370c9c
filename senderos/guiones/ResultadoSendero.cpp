/*
 * Turns a trail's grid and its layout figures into JSON and back, refusing input that breaks the
 * grid's rules. Reading has one strict path that wants all the keys and checks the rows first,
 * because the sizes, cells, rectangle and counts are measured against them. The lenient form fills
 * the gaps in a copy and hands it to the strict path, so both end under the same checks. The first
 * failure ends the read with an empty result.
 */
#include "senderos/guiones/ResultadoSendero.h"

#include "senderos/guiones/Grilla.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>

namespace senderos {

using nlohmann::json;

// Cells go out as [x, y] and the arena as [x0, y0, x1, y1], the shapes the reader expects back.
json ResultadoSendero::a_json() const {
    return json{
        {"filas", filas},
        {"ancho", ancho},
        {"alto", alto},
        {"semilla", semilla},
        {"entrada", {entrada.x, entrada.y}},
        {"jefe", {jefe.x, jefe.y}},
        {"arena", {arena.x0, arena.y0, arena.x1, arena.y1}},
        {"espina", espina},
        {"alcobas", alcobas},
    };
}

namespace {

constexpr const char* ARENA_FUERA = "\"arena\" must be a rectangle inside the grid";

constexpr std::array<const char*, 9> CLAVES{"filas",   "ancho", "alto",   "semilla", "entrada",
                                            "jefe",    "arena", "espina", "alcobas"};

std::optional<int64_t> entero64(const json& v) {
    // Tested first because is_number_integer also holds for unsigned values: 9223372036854775808
    // read straight as int64_t would come out negative instead of being refused.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    return std::nullopt;
}

std::optional<int> entero(const json& v, int minimo = std::numeric_limits<int>::min()) {
    const std::optional<int64_t> n = entero64(v);
    // The range is checked in 64 bits before narrowing, so 4294967297 is refused rather than
    // becoming 1.
    if (!n || *n < minimo || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<std::vector<int>> enteros(const json& v, std::size_t largo) {
    if (!v.is_array() || v.size() != largo) return std::nullopt;
    std::vector<int> numeros;
    for (const json& e : v) {
        const std::optional<int> n = entero(e);
        if (!n) return std::nullopt;
        numeros.push_back(*n);
    }
    return numeros;
}

// The grid queries take the width from the first row, so every row must match it.
std::optional<std::vector<std::string>> filas_de(const json& v) {
    if (!v.is_array() || v.empty()) return std::nullopt;
    std::vector<std::string> filas;
    for (const json& fila : v) {
        if (!fila.is_string()) return std::nullopt;
        filas.push_back(fila.get<std::string>());
        // For the first row the length comparison is with itself, so only the test for emptiness
        // can refuse it.
        if (filas.back().empty() || filas.back().size() != filas.front().size()) return std::nullopt;
    }
    if (filas.size() > std::size_t(std::numeric_limits<int>::max()) ||
        filas.front().size() > std::size_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    return filas;
}

} // namespace

// Scans row by row from the top, so with several boss letters the first in reading order counts;
// empty when the grid has none.
std::optional<Celda> ResultadoSendero::letra_de_jefe() const {
    for (int y = 0; y < int(filas.size()); ++y)
        for (int x = 0; x < int(filas[size_t(y)].size()); ++x)
            if (Grilla::jefe(filas[size_t(y)][size_t(x)])) return Celda{x, y};
    return std::nullopt;
}

std::optional<ResultadoSendero> ResultadoSendero::desde_json(const json& j, std::string* error, Forma forma) {
    // Writes the reason only if the caller gave a place for it; a successful read leaves that
    // string untouched.
    auto fallar = [error](const std::string& motivo) -> std::optional<ResultadoSendero> {
        if (error) *error = motivo;
        return std::nullopt;
    };
    if (!j.is_object()) return fallar("not an object");
    if (forma == Forma::DeArchivo) {
        // Fill in what a hand-made entry may leave out, then read it as a whole result.
        json completa = j;
        if (!completa.contains("filas") || !completa.contains("entrada"))
            return fallar(std::string("missing \"") + (completa.contains("filas") ? "entrada" : "filas") + "\"");
        std::optional<std::vector<std::string>> filas = filas_de(completa.at("filas"));
        if (!filas) return fallar("\"filas\" must be a non-empty list of strings of equal length");
        // A throwaway result holding just the rows, enough for the search for the boss letter.
        ResultadoSendero solo_filas;
        solo_filas.filas = *filas;
        const std::optional<Celda> letra = solo_filas.letra_de_jefe();
        if (letra && !completa.contains("arena")) return fallar("the grid has a boss but no \"arena\"");
        // A size that was given is kept as it is, and the strict read refuses it if it disagrees
        // with the rows.
        if (!completa.contains("ancho")) completa["ancho"] = filas->front().size();
        if (!completa.contains("alto")) completa["alto"] = filas->size();
        if (!completa.contains("jefe")) {
            const std::optional<std::vector<int>> arena =
                completa.contains("arena") ? enteros(completa["arena"], 4) : std::nullopt;
            // The boss letter wins over the arena's middle, and the entrance serves when there is
            // neither.
            if (letra) {
                completa["jefe"] = {letra->x, letra->y};
            } else if (arena) {
                // Only a rectangle inside the grid has a middle; the whole read refuses any other.
                const Recuadro r{(*arena)[0], (*arena)[1], (*arena)[2], (*arena)[3]};
                // Corners are inclusive, hence the minus one: a grid 10 wide and 8 high runs from
                // 0, 0 to 9, 7.
                const Recuadro grilla{0, 0, int(filas->front().size()) - 1, int(filas->size()) - 1};
                if (r.x0 > r.x1 || r.y0 > r.y1 || !grilla.contiene({r.x0, r.y0}) || !grilla.contiene({r.x1, r.y1}))
                    return fallar(ARENA_FUERA);
                // Halves round down: an arena of 4, 2, 9, 8 gives 4 + 5 / 2 = 6 and 2 + 6 / 2 = 5.
                completa["jefe"] = {r.x0 + (r.x1 - r.x0) / 2, r.y0 + (r.y1 - r.y0) / 2};
            } else {
                completa["jefe"] = completa["entrada"];
            }
        }
        // A world without a boss has no arena; an empty one at the corner stands for it.
        if (!completa.contains("arena")) completa["arena"] = {0, 0, 0, 0};
        for (const char* clave : {"semilla", "espina", "alcobas"})
            if (!completa.contains(clave)) completa[clave] = 0;
        // The strict form skips this branch, so the call goes only one level deep.
        return desde_json(completa, error, Forma::Completa);
    }
    // Done before any value is read, since at() throws on a missing key and a refusal here is
    // returned with its reason.
    for (const char* clave : CLAVES)
        if (!j.contains(clave)) return fallar(std::string("missing \"") + clave + "\"");

    ResultadoSendero r;
    std::optional<std::vector<std::string>> filas = filas_de(j.at("filas"));
    if (!filas) return fallar("\"filas\" must be a non-empty list of strings of equal length");
    r.filas = std::move(*filas);

    const std::optional<int> ancho = entero(j.at("ancho"));
    const std::optional<int> alto = entero(j.at("alto"));
    // An empty optional is unequal to any number, so a size that is not an integer fails here too,
    // before it is dereferenced below.
    if (ancho != static_cast<int>(r.filas.front().size()) || alto != static_cast<int>(r.filas.size()))
        return fallar("\"ancho\" and \"alto\" must be the rows' length and count");
    r.ancho = *ancho;
    r.alto = *alto;

    const std::optional<int64_t> semilla = entero64(j.at("semilla"));
    if (!semilla) return fallar("\"semilla\" must be an integer");
    r.semilla = *semilla;

    const Recuadro grilla{0, 0, r.ancho - 1, r.alto - 1};
    const std::optional<std::vector<int>> entrada = enteros(j.at("entrada"), 2);
    if (!entrada || !grilla.contiene({(*entrada)[0], (*entrada)[1]}))
        return fallar("\"entrada\" must be [x, y] inside the grid");
    r.entrada = {(*entrada)[0], (*entrada)[1]};

    const std::optional<std::vector<int>> jefe = enteros(j.at("jefe"), 2);
    if (!jefe || !grilla.contiene({(*jefe)[0], (*jefe)[1]}))
        return fallar("\"jefe\" must be [x, y] inside the grid");
    r.jefe = {(*jefe)[0], (*jefe)[1]};

    const std::optional<std::vector<int>> arena = enteros(j.at("arena"), 4);
    if (!arena) return fallar("\"arena\" must be [x0, y0, x1, y1]");
    r.arena = {(*arena)[0], (*arena)[1], (*arena)[2], (*arena)[3]};
    // The order of the corners needs its own test: 5, 5, 2, 2 can have both corners inside the
    // grid and still be inside out.
    if (r.arena.x0 > r.arena.x1 || r.arena.y0 > r.arena.y1 || !grilla.contiene({r.arena.x0, r.arena.y0}) ||
        !grilla.contiene({r.arena.x1, r.arena.y1}))
        return fallar(ARENA_FUERA);

    // Spine cells and alcoves are cells of the grid: no more of them than it has.
    const int64_t celdas = int64_t{r.ancho} * r.alto;
    const std::optional<int> espina = entero(j.at("espina"), 0);
    const std::optional<int> alcobas = entero(j.at("alcobas"), 0);
    if (!espina || !alcobas || *espina > celdas || *alcobas > celdas)
        return fallar("\"espina\" and \"alcobas\" must be whole numbers from 0 to the grid's cell count");
    r.espina = *espina;
    r.alcobas = *alcobas;
    return r;
}

} // namespace senderos
