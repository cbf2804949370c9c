#include "rivera/guiones/ComprobadorDeNiveles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rivera::ComprobadorDeNiveles;
using rivera::Nivel;

namespace {

// A bank twelve rows high and 60 wide: ground two tiles thick, the entry over
// column 4; `pintar` draws over it.
Nivel orilla(const std::vector<std::string>& dibujo = {}) {
    Nivel n;
    n.nombre = "Prueba \u00b7 ORILLA";
    n.jefe = "Teju Jagua";
    n.ancho = 60;
    n.filas.assign(12, std::string(size_t(n.ancho), '.'));
    n.filas[10] = n.filas[11] = std::string(size_t(n.ancho), '#');
    // The drawing's last row is row 9, the one standing on the ground.
    const size_t desde = 10 - dibujo.size();
    for (size_t i = 0; i < dibujo.size(); ++i)
        for (size_t c = 0; c < dibujo[i].size(); ++c)
            if (dibujo[i][c] != ' ') n.filas[desde + i][c] = dibujo[i][c];
    return n;
}

// Columns [desde, desde + n) of the two ground rows turned to water.
void hueco(Nivel& nivel, int desde, int n) {
    for (int c = desde; c < desde + n; ++c) nivel.filas[10][size_t(c)] = nivel.filas[11][size_t(c)] = '.';
}

void poner(Nivel& nivel, int columna, int fila, char t) { nivel.filas[size_t(fila)][size_t(columna)] = t; }

bool dice(const ComprobadorDeNiveles::Informe& i, const std::string& que, int columna, int fila) {
    for (const auto& p : i.problemas)
        if (p.que.find(que) != std::string::npos && p.columna == columna && p.fila == fila) return true;
    return false;
}

} // namespace

// A running jump held to the top carries the feet 5.85 along at take-off
// height: six tiles of water are crossed, seven are not, and the checker
// says where the player is left standing.
TEST(ComprobadorDeNiveles, UnSaltoImposibleDiceDondeEmpieza) {
    for (int ancho_hueco : {6, 7}) {
        Nivel n = orilla();
        hueco(n, 20, ancho_hueco);
        poner(n, 50, 9, 'T');
        const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
        if (ancho_hueco == 6) {
            EXPECT_TRUE(informe.ok()) << informe.texto();
            continue;
        }
        ASSERT_EQ(informe.problemas.size(), 1u) << informe.texto();
        EXPECT_TRUE(dice(informe, "the boss (column 50, row 9) cannot be reached", 19, 9)) << informe.texto();
        EXPECT_EQ(informe.texto(),
                  "level 1, column 19, row 9: the boss (column 50, row 9) cannot be reached: this is as far as the "
                  "player gets, the next jump cannot be made\n");
    }
}

// Held all the way the feet rise 4.41: a step of four is climbed, five is a wall.
TEST(ComprobadorDeNiveles, UnEscalonDeCuatroSeSubeYUnoDeCincoNo) {
    for (int alto : {2, 4, 5}) {
        Nivel n = orilla();
        for (int c = 35; c < n.ancho; ++c)
            for (int k = 1; k <= alto; ++k) poner(n, c, 10 - k, '#');
        poner(n, 50, 9 - alto, 'T');
        const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
        EXPECT_EQ(informe.ok(), alto <= 4) << alto << "\n" << informe.texto();
        if (alto == 5) {
            EXPECT_TRUE(dice(informe, "cannot be reached", 34, 9)) << informe.texto();
        }
    }
}

TEST(ComprobadorDeNiveles, ObjetosFueraDeAlcance) {
    Nivel n = orilla({
        "                                                           ",
        "                                                           ",
        "                                                           ",
        "                                o                          ",
        "                                                           ",
        "            ?                         ?                    ",  // row 7
        "            #                                              ",  // the first block sits on a post
        "                  ^ C                               T      ",  // row 9
    });
    poner(n, 8, 0, 'o');  // too high to touch, even from the block on the post
    const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
    EXPECT_TRUE(dice(informe, "the avat\u00ed cannot be reached", 8, 0)) << informe.texto();
    EXPECT_TRUE(dice(informe, "the honeycomb cannot be reached (bumped from below)", 12, 7)) << informe.texto();
    EXPECT_EQ(informe.problemas.size(), 2u) << informe.texto();  // the other avatí, block and pennant are fine
}

TEST(ComprobadorDeNiveles, ReglasDelJefeYDeLosBichos) {
    Nivel n = orilla({
        "     3       4                ",  // row 8: two critters in the air
        " C       M       T  C     C   ",  // row 9
    });
    const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
    EXPECT_TRUE(dice(informe, "the mboimi stands on no ground", 5, 8)) << informe.texto();
    EXPECT_TRUE(dice(informe, "the tatu stands on no ground", 13, 8)) << informe.texto();
    EXPECT_TRUE(dice(informe, "boss 'M' in world 1, whose boss is 'T'", 9, 9)) << informe.texto();
    EXPECT_TRUE(dice(informe, "2 boss letters", 17, 9)) << informe.texto();
    EXPECT_TRUE(dice(informe, "a pennant after the boss", 20, 9)) << informe.texto();
    EXPECT_TRUE(dice(informe, "a pennant after the boss", 26, 9)) << informe.texto();
    EXPECT_FALSE(dice(informe, "a pennant after the boss", 1, 9)) << informe.texto();

    Nivel sin_jefe = orilla();
    EXPECT_TRUE(dice(ComprobadorDeNiveles::comprobar(sin_jefe, 3), "no boss: world 3 needs 'N'", -1, -1));

    // Ground too short for a fight, or roofed over.
    Nivel estrecho = orilla();
    hueco(estrecho, 40, 2);
    hueco(estrecho, 53, 2);
    poner(estrecho, 47, 9, 'T');
    EXPECT_TRUE(dice(ComprobadorDeNiveles::comprobar(estrecho, 1), "the boss's ground is 11 tiles long", 47, 9));
    Nivel techado = orilla();
    poner(techado, 50, 9, 'T');
    poner(techado, 53, 6, '#');
    EXPECT_TRUE(dice(ComprobadorDeNiveles::comprobar(techado, 1), "the boss's arena is roofed over", 53, 6));
}

// Avatí in a pit under a lid of platforms: reached once lightning opens the
// lid; under a lid of ground, never.
TEST(ComprobadorDeNiveles, LoQueGuardaUnaTapaSeAlcanzaConElRayo) {
    for (char tapa : {'=', '#'}) {
        Nivel n = orilla();
        // A bank three high (its top at height 5) with a pit two deep in it.
        for (int c = 15; c < 25; ++c)
            for (int f = 7; f <= 9; ++f) poner(n, c, f, '#');
        for (int f = 8; f <= 9; ++f) poner(n, 19, f, '.'), poner(n, 20, f, '.');
        poner(n, 19, 7, tapa), poner(n, 20, 7, tapa);
        poner(n, 19, 9, 'o'), poner(n, 20, 9, 'o');
        poner(n, 50, 9, 'T');
        const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
        if (tapa == '=') {
            EXPECT_TRUE(informe.ok()) << informe.texto();
        } else {
            EXPECT_EQ(informe.problemas.size(), 2u) << informe.texto();
            EXPECT_TRUE(dice(informe, "the avat\u00ed cannot be reached", 19, 9)) << informe.texto();
            EXPECT_TRUE(dice(informe, "the avat\u00ed cannot be reached", 20, 9)) << informe.texto();
        }
    }
}

// A pit five deep with a dry floor: whoever drops in can neither go on nor
// lose the life. Under a lid of platforms the same pit is a trap only once
// lightning opens the lid.
TEST(ComprobadorDeNiveles, UnPozoSinSalidaEsUnAtasco) {
    for (bool tapado : {false, true}) {
        Nivel n = orilla();
        // Fourteen rows, the bank's top at height 7 (row 6 stands on it).
        n.filas.insert(n.filas.begin(), 2, std::string(size_t(n.ancho), '.'));
        for (int f = 7; f < 14; ++f) n.filas[size_t(f)] = std::string(size_t(n.ancho), '#');
        for (int f = 7; f <= 11; ++f) poner(n, 21, f, '.'), poner(n, 22, f, '.');
        if (tapado) poner(n, 21, 7, '='), poner(n, 22, 7, '=');
        poner(n, 50, 6, 'T');
        const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
        ASSERT_EQ(informe.problemas.size(), 1u) << informe.texto();
        EXPECT_TRUE(dice(informe, tapado ? "stuck here once lightning opened the platforms" : "stuck here: no way on", 22, 11))
            << informe.texto();
    }
}

// After a pennant the way back ends a unit left of it: a level whose only
// way on starts behind the pennant passes from the entry but not from a reload.
TEST(ComprobadorDeNiveles, DespuesDelBanderinNoSeVuelveAtras) {
    // (A reload stands the player on the highest floor of the pennant's
    // column, so nothing may hang over it here.)
    Nivel n = orilla({
        "                        #######     ",  // row 3: a wall seven high
        "                        #######     ",
        "                   ==== #######     ",  // row 5
        "                        #######     ",
        "              ===       #######     ",  // row 7
        "                        #######     ",
        "                  C     #######     ",  // row 9
    });
    poner(n, 50, 9, 'T');
    auto informe = ComprobadorDeNiveles::comprobar(n, 1);
    EXPECT_TRUE(dice(informe, "after a reload at this pennant the boss cannot be reached", 18, 9)) << informe.texto();
    // From the entry the platforms behind the pennant lead over the wall.
    EXPECT_EQ(informe.problemas.size(), 1u) << informe.texto();
}
