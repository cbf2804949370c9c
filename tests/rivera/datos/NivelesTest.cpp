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
        // Wider from world to world, 370 to 560 tiles.
        EXPECT_GT(nivel.ancho, ancho_antes) << n;
        EXPECT_GE(nivel.ancho, 370) << n;
        EXPECT_LE(nivel.ancho, 560) << n;
        // The player appears inside the side view (he falls onto the bank from there).
        EXPECT_LE(nivel.entrada_y() + 1.0, 8.0) << n;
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

// Every world takes longer to run through than the one before, and at least
// 40 seconds at top speed; its gaps grow wider, the frames to take off from
// fewer, its thorns and critters more (never fewer than the world before).
TEST(NivelesDelJuego, LaDificultadCreceDeMundoEnMundo) {
    ASSERT_TRUE(niveles().ok()) << niveles().error;
    ComprobadorDeNiveles::Dificultad antes;
    for (int n = 1; n <= ArchivoNiveles::NIVELES; ++n) {
        const auto d = ComprobadorDeNiveles::comprobar(niveles().niveles[size_t(n - 1)], n).dificultad;
        std::printf("level %d: %.1f s, widest gap %d, least window %d frames, %d thorns, %.1f critters per 100\n", n,
                    d.carrera, d.hueco_max, d.ventana_min, d.pinches, d.bichos_cada_100);
        EXPECT_GE(d.carrera, 40.0) << n;
        EXPECT_GT(d.ventana_min, 0) << n;
        if (n > 1) {
            EXPECT_GT(d.carrera, antes.carrera) << n;
            EXPECT_GE(d.hueco_max, antes.hueco_max) << n;
            EXPECT_LE(d.ventana_min, antes.ventana_min) << n;
            EXPECT_GE(d.pinches, antes.pinches) << n;
            EXPECT_GE(d.bichos_cada_100, antes.bichos_cada_100) << n;
        }
        antes = d;
    }
    // From the first world to the last the jumps get harder by far.
    const auto primero = ComprobadorDeNiveles::comprobar(niveles().niveles[0], 1).dificultad;
    EXPECT_GE(antes.hueco_max, primero.hueco_max + 3);
    EXPECT_LE(antes.ventana_min * 4, primero.ventana_min);
}
