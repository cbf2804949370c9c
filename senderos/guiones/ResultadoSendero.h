#pragma once
#include "senderos/guiones/Celda.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace senderos {

// A finished trail world: what the generator returns and what a ready grid of
// the trail data file holds. As JSON it is an object with exactly the keys
// "filas", "ancho", "alto", "semilla", "entrada", "jefe", "arena", "espina"
// and "alcobas".
struct ResultadoSendero {
    // A rectangle of cells; first and last column and row, both inclusive.
    struct Recuadro {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool contiene(Celda c) const { return c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1; }
        bool operator==(const Recuadro&) const = default;
    };

    std::vector<std::string> filas;  // `alto` rows of `ancho` cell codes
    int ancho = 0;
    int alto = 0;
    int64_t semilla = 0;
    Celda entrada{0, 0};  // the first spine cell; the player starts here
    Celda jefe{0, 0};     // the arena centre, where the boss stands
    Recuadro arena;
    int espina = 0;       // number of spine cells
    int alcobas = 0;      // number of alcoves opened

    bool operator==(const ResultadoSendero&) const = default;

    nlohmann::json a_json() const;

    // What a reader asks of the object.
    enum class Forma {
        Completa,  // every key a_json writes
        // A ready grid of the trail data file: "filas" and "entrada" are
        // required; "ancho" and "alto" come from the rows when absent,
        // "jefe" from the boss letter (or the arena's centre, or the
        // entrance), and "semilla", "espina" and "alcobas" are 0. "arena"
        // may be missing only when the grid holds no boss letter.
        DeArchivo,
    };

    // Reads an object of the shape a_json writes; keys it does not know (such
    // as a data file's "mundo") are passed over. On a wrong shape it returns
    // nothing and, when `error` is given, says what was wrong. Never throws.
    static std::optional<ResultadoSendero> desde_json(const nlohmann::json& j, std::string* error = nullptr,
                                                      Forma forma = Forma::Completa);
    // The cell of the first boss letter in the grid, if any.
    std::optional<Celda> letra_de_jefe() const;
};

} // namespace senderos
