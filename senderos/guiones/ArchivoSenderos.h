#pragma once
#include "senderos/guiones/ResultadoSendero.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace senderos {

// The optional trail data file (senderos/datos/senderos.json): ready grids by
// world number, under the key "mundos". A missing file gives no grid,
// quietly; one that is not JSON or has no "mundos" list gives none with a
// warning in the log naming the file, and so does each entry that is not an
// object with a whole-number "mundo". An entry for the world that does not
// hold a usable grid (larger than ANCHO_MAX x ALTO_MAX cells, rows of unequal
// length, no "entrada", no "arena" where a boss stands or in world 8) is
// passed over with a warning naming the file, and the search goes on.
// A file nesting lists and objects deeper than any grid needs, one larger
// than BYTES_MAX and anything but a regular file (a named pipe, a device) are
// not read at all, with a warning naming them.
class ArchivoSenderos {
public:
    static constexpr const char* NOMBRE = "senderos.json";
    // Anything but a regular file of at most this size is passed over with a warning.
    static constexpr size_t BYTES_MAX = size_t{4} << 20;
    // Most columns and rows of a grid: room for any hand-made world (the
    // generated ones are at most 70 x 30), and still a load of a few frames.
    static constexpr int ANCHO_MAX = 128;
    static constexpr int ALTO_MAX = 128;

    // The first usable entry for world `mundo`, or nothing (then the world is generated).
    static std::optional<ResultadoSendero> buscar(const std::filesystem::path& ruta, int mundo);
    // The same search in the file's text; `origen` names it in the log.
    static std::optional<ResultadoSendero> buscar_en(std::string_view texto, const std::string& origen, int mundo);
};

} // namespace senderos
