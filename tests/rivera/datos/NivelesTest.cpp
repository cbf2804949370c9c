// The game's own level file: every level read, checked playable with the
// player's movement, and shaped as the game wants its eight worlds.
#include "rivera/guiones/ArchivoNiveles.h"
#include "rivera/guiones/Casillas.h"
#include "rivera/guiones/ComprobadorDeNiveles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using rivera::ArchivoNiveles;
using rivera::Casillas;
using rivera::ComprobadorDeNiveles;

namespace {

const ArchivoNiveles::Lectura& niveles() {
    static const ArchivoNiveles::Lectura lectura = ArchivoNiveles::leer(VELANDRO_SOURCE_DIR);
    return lectura;
}

} // namespace

TEST(NivelesDelJuego, CadaNivelSeJuegaDeLaEntradaAlJefe) {
    ASSERT_TRUE(niveles().ok()) << niveles().error;
    for (int n = 1; n <= ArchivoNiveles::NIVELES; ++n) {
        const auto informe = ComprobadorDeNiveles::comprobar(niveles().niveles[size_t(n - 1)], n);
        std::printf("level %d: %d ledges, %d reached, %ld flights\n", n, informe.repisas, informe.alcanzadas,
                    informe.vuelos);
        EXPECT_TRUE(informe.ok()) << informe.texto();
        // Nearly every ledge is on the way: none is drawn for nothing.
        EXPECT_GE(informe.alcanzadas, informe.repisas - 2) << "level " << n;
    }
}

TEST(NivelesDelJuego, LosOchoMundosEnSuOrden) {
    ASSERT_TRUE(niveles().ok()) << niveles().error;
    const char* jefes[] = {"Teju Jagua", "Mbói Tu'ĩ", "Moñái", "Jasy Jateré", "Kurupi", "Ao Ao", "Luisõ", "Tau"};
    int ancho_antes = 0;
    for (int n = 1; n <= ArchivoNiveles::NIVELES; ++n) {
        const rivera::Nivel& nivel = niveles().niveles[size_t(n - 1)];
        EXPECT_EQ(nivel.jefe, jefes[n - 1]);
        // A title after the "·" parts, a subtitle to go with it.
        EXPECT_NE(nivel.nombre.find("\u00b7"), std::string::npos) << n;
        EXPECT_FALSE(nivel.titulo().empty()) << n;
        EXPECT_FALSE(nivel.subtitulo.empty()) << n;
        // Wider from world to world, 150 to 300 tiles; higher than one screen.
        EXPECT_GT(nivel.ancho, ancho_antes) << n;
        EXPECT_GE(nivel.ancho, 150) << n;
        EXPECT_LE(nivel.ancho, 300) << n;
        EXPECT_GE(nivel.alto(), 16) << n;
        ancho_antes = nivel.ancho;
        // The critters are the world's own.
        const std::string propios[] = {"3214", "3251y", "3542y", "423g", "123n", "3542y", "124g", "123n"};
        for (const std::string& fila : nivel.filas)
            for (char t : fila)
                if (Casillas::bicho(t, n)) {
                    EXPECT_NE(propios[n - 1].find(t), std::string::npos) << n << ": " << t;
                }
    }
}
