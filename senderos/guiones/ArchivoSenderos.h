#pragma once
#include "senderos/guiones/ResultadoSendero.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace senderos {

// The optional trail data file (senderos/datos/senderos.json): ready grids by
// world number, under the key "mundos". A missing file, one that is not JSON
// or has no "mundos", and entries that are not objects give no grid, quietly.
// An entry for the world that does not hold a usable grid (rows of unequal
// length, no "entrada", no "arena" where a boss stands or in world 8) is
// passed over with a warning in the log naming the file, and the search goes on.
// A file nesting lists and objects deeper than any grid needs, one larger
// than BYTES_MAX and anything but a regular file (a named pipe, a device) are
// not read at all, with a warning naming them.
class ArchivoSenderos {
public:
    static constexpr const char* NOMBRE = "senderos.json";
    // Anything but a regular file of at most this size is passed over with a warning.
    static constexpr size_t BYTES_MAX = size_t{4} << 20;

    // The first usable entry for world `mundo`, or nothing (then the world is generated).
    static std::optional<ResultadoSendero> buscar(const std::filesystem::path& ruta, int mundo);
    // The same search in the file's text; `origen` names it in the log.
    static std::optional<ResultadoSendero> buscar_en(std::string_view texto, const std::string& origen, int mundo);
};

} // namespace senderos
