// The riverbank level file. Whatever the text, the reader gives all eight
// levels or none with a message naming the file; a level it gives has its
// width and height in range, rows no wider than the width of printable tiles,
// texts that fit a screen, a title, and ground under the entry column; and
// the level's queries answer anywhere, inside the grid or far outside it.
#include "fuzz/Exigir.h"
#include "rivera/guiones/ArchivoNiveles.h"
#include "rivera/guiones/Casillas.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

using rivera::ArchivoNiveles;

namespace {

constexpr std::string_view NOMBRE = "rivera/datos/niveles.json";

void exigir_texto(const std::string& texto, bool no_vacio) {
    EXIGIR(texto.size() <= ArchivoNiveles::TEXTO_MAX);
    EXIGIR(!no_vacio || texto.find_first_not_of(" \t\r\n") != std::string::npos);
    for (unsigned char c : texto) EXIGIR(c >= 0x20);
}

void exigir_nivel(const rivera::Nivel& nivel) {
    EXIGIR(nivel.ancho >= ArchivoNiveles::ANCHO_MIN && nivel.ancho <= ArchivoNiveles::ANCHO_MAX);
    EXIGIR(nivel.alto() >= ArchivoNiveles::ALTO_MIN && nivel.alto() <= ArchivoNiveles::ALTO_MAX);
    for (const std::string& fila : nivel.filas) {
        EXIGIR(fila.size() <= size_t(nivel.ancho));
        for (unsigned char c : fila) EXIGIR(c >= 0x20 && c <= 0x7e);
    }
    exigir_texto(nivel.nombre, true);
    exigir_texto(nivel.subtitulo, false);
    exigir_texto(nivel.jefe, true);
    EXIGIR(!nivel.titulo().empty());

    bool suelo = false;
    for (int r = rivera::Casillas::ENTRADA_BAJO_TOPE; r < nivel.alto(); ++r)
        suelo = suelo || nivel.solido(int(rivera::Casillas::ENTRADA_X), r);
    EXIGIR(suelo);

    // Every tile, and a ring of air around the grid.
    for (int r = -1; r <= nivel.alto(); ++r)
        for (int c = -1; c <= nivel.ancho; ++c) {
            const char casilla = nivel.casilla(c, r);
            const bool dentro = r >= 0 && r < nivel.alto() && c >= 0 && size_t(c) < nivel.filas[size_t(r)].size();
            EXIGIR(dentro ? casilla == nivel.filas[size_t(r)][size_t(c)] : casilla == rivera::Casillas::VACIO);
        }
    for (int c : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXIGIR(nivel.casilla(c, 0) == rivera::Casillas::VACIO && nivel.casilla(0, c) == rivera::Casillas::VACIO);
    for (double y : {-1e300, -1.0, 0.0, 0.5, double(nivel.alto()), 1e300, std::nan(""),
                     std::numeric_limits<double>::infinity()}) {
        const int fila = nivel.fila_de(y);
        EXIGIR(fila >= -1 && fila <= nivel.alto());
    }
    EXIGIR(std::isfinite(nivel.entrada_y()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
    const ArchivoNiveles::Lectura lectura = ArchivoNiveles::analizar(NOMBRE, texto);
    if (!lectura.ok()) {
        EXIGIR(lectura.niveles.empty());
        EXIGIR(lectura.error.rfind(std::string(NOMBRE) + ": ", 0) == 0);
        return 0;
    }
    EXIGIR(lectura.niveles.size() == size_t(ArchivoNiveles::NIVELES));
    for (const rivera::Nivel& nivel : lectura.niveles) exigir_nivel(nivel);
    return 0;
}
