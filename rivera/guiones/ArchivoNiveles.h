#pragma once
#include "rivera/guiones/Nivel.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rivera {

// The riverbank level file, rivera/datos/niveles.json: required, read once
// when the riverbank screen opens. Its "mundos" list holds one level per
// world (entry n - 1 is world n); the first eight are read and checked, any
// further entry is left alone.
//
// Either every level is read or none is: a missing file gives the message
// "Falta " and the file's path; any other fault a message that starts with
// the file's path and says what is wrong and where (the line and column of
// broken JSON, the level, key, row and column of a bad value).
class ArchivoNiveles {
public:
    static constexpr const char* RUTA = "rivera/datos/niveles.json";
    static constexpr int NIVELES = 8;

    // What a level may be: a width with room around the entry column, a
    // height that puts the entry above the water, texts that fit a screen.
    static constexpr int ANCHO_MIN = 8;
    static constexpr int ANCHO_MAX = 2048;
    static constexpr int ALTO_MIN = 9;
    static constexpr int ALTO_MAX = 64;
    static constexpr size_t TEXTO_MAX = 160;
    static constexpr size_t BYTES_MAX = size_t{4} << 20;
    // Rows are UTF-8 text, one tile per character. A character outside
    // printable ASCII names no tile, so it is empty air with no effect: it is
    // kept as this one, which names none either (and, unlike '.', does not
    // count as room for a portal).
    static constexpr char OTRA = ' ';

    struct Lectura {
        std::vector<Nivel> niveles;  // NIVELES of them when read, none on a fault
        std::string error;           // empty when read
        bool ok() const { return error.empty(); }
    };

    // Reads RUTA under the data root.
    static Lectura leer(const std::filesystem::path& raiz_datos);
    // Reads a level file's text; `nombre` is the path that messages name.
    // Never fails otherwise than by its message, whatever the text holds.
    static Lectura analizar(std::string_view nombre, std::string_view texto);
};

} // namespace rivera
