// Prints every riverbank level of the level file side-on, as the checker
// sees it, with what the checker finds, and a table of what makes each one
// hard: velandro_niveles [data root] [level].
#include "rivera/guiones/ArchivoNiveles.h"
#include "rivera/guiones/ComprobadorDeNiveles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// Exits with 1 when the level file cannot be read, 2 when a level shown fails the check, and 0
// otherwise.
int main(int argc, char** argv) {
    const std::string raiz = argc > 1 ? argv[1] : ".";
    // 0 stands for all levels, and atoi also gives 0 for text that is not a number.
    const int solo = argc > 2 ? std::atoi(argv[2]) : 0;
    const auto lectura = rivera::ArchivoNiveles::leer(raiz);
    if (!lectura.ok()) {
        std::fprintf(stderr, "%s\n", lectura.error.c_str());
        return 1;
    }
    int fallas = 0;
    std::string tabla =
        "world  run (s)  widest gap  least window (frames, at column)  water gaps  thorns  critters  per 100  caimans\n";
    for (int n = 1; n <= rivera::ArchivoNiveles::NIVELES; ++n) {
        if (solo && n != solo) continue;
        const rivera::Nivel& nivel = lectura.niveles[size_t(n - 1)];
        std::printf("== %d  %s  (%s)  jefe %s  %dx%d\n", n, nivel.titulo().c_str(), nivel.subtitulo.c_str(),
                    nivel.jefe.c_str(), nivel.ancho, nivel.alto());
        std::string regla;
        // Marks each tenth column with its tens digit: column 30 shows 3, and column 120 shows 2
        // because the digit wraps at 100.
        for (int c = 0; c < nivel.ancho; ++c) regla += c % 10 == 0 ? char('0' + (c / 10) % 10) : ' ';
        // The four leading spaces match the width of the "%3d " row numbers below, which keeps the
        // ruler over its columns.
        std::printf("    %s\n", regla.c_str());
        for (int r = 0; r < nivel.alto(); ++r) std::printf("%3d %s\n", r, nivel.filas[size_t(r)].c_str());
        // Only the check is timed; the printing of the map stays outside.
        const auto antes = std::chrono::steady_clock::now();
        const auto informe = rivera::ComprobadorDeNiveles::comprobar(nivel, n);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - antes).count();
        std::printf("%d ledges, %d reached, %ld flights, %.0f ms\n%s\n", informe.repisas, informe.alcanzadas,
                    informe.vuelos, ms, informe.ok() ? "ok" : informe.texto().c_str());
        fallas += informe.ok() ? 0 : 1;
        const auto& d = informe.dificultad;
        char linea[200];
        std::snprintf(linea, sizeof linea, "%5d  %7.1f  %10d  %14d at %-16d  %10d  %6d  %8d  %7.1f  %7d\n", n, d.carrera,
                      d.hueco_max, d.ventana_min, d.ventana_en, d.huecos_de_agua, d.pinches, d.bichos,
                      d.bichos_cada_100, d.jakares);
        // Rows are gathered while the maps print, so the table comes out whole at the end.
        tabla += linea;
    }
    std::printf("\n%s", tabla.c_str());
    return fallas ? 2 : 0;
}
