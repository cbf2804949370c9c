#include "rivera/guiones/ComprobadorDeNiveles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// The faults but those of the side view, for fixtures drawn higher than it.
std::vector<ComprobadorDeNiveles::Problema> salvo_la_vista(const ComprobadorDeNiveles::Informe& i) {
    std::vector<ComprobadorDeNiveles::Problema> otros;
    for (const auto& p : i.problemas)
        if (p.que.find("side view") == std::string::npos) otros.push_back(p);
    return otros;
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
        // (Steps this high leave his head out of the side view; that is another rule.)
        const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
        EXPECT_EQ(salvo_la_vista(informe).empty(), alto <= 4) << alto << "\n" << informe.texto();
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
    // Walled in and roofed over: no side of it can be touched.
    poner(n, 30, 9, 'o');
    for (auto [c, f] : {std::pair{29, 9}, {31, 9}, {29, 8}, {30, 8}, {31, 8}}) poner(n, c, f, '#');
    const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
    EXPECT_TRUE(dice(informe, "the avat\u00ed cannot be reached", 30, 9)) << informe.texto();
    EXPECT_TRUE(dice(informe, "the honeycomb cannot be reached (bumped from below)", 12, 7)) << informe.texto();
    EXPECT_EQ(salvo_la_vista(informe).size(), 2u) << informe.texto();  // the other avatí, block and pennant are fine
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
            EXPECT_TRUE(salvo_la_vista(informe).empty()) << informe.texto();
        } else {
            EXPECT_EQ(salvo_la_vista(informe).size(), 2u) << informe.texto();
            EXPECT_TRUE(dice(informe, "the avat\u00ed cannot be reached", 19, 9)) << informe.texto();
            EXPECT_TRUE(dice(informe, "the avat\u00ed cannot be reached", 20, 9)) << informe.texto();
        }
    }
}

// The side view stands still at its height: a full jump from the bank (feet
// at 2) keeps his head in it, one from a step a tile higher does not, unless
// a roof whose lower edge is at 7 stops the jump first. Avatí above the view
// are out of it too.
TEST(ComprobadorDeNiveles, SuCabezaSeVeEnLaCimaDeCadaSalto) {
    struct Caso {
        bool escalon, techo;
    };
    for (const Caso caso : {Caso{false, false}, Caso{true, false}, Caso{true, true}}) {
        Nivel n = orilla();
        if (caso.escalon)
            for (int c = 20; c < 30; ++c) poner(n, c, 9, '#');
        if (caso.techo)
            for (int c = 14; c < 36; ++c) poner(n, c, 4, '#');  // row 4 spans heights 7 to 8
        poner(n, 50, 9, 'T');
        const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
        if (!caso.escalon || caso.techo) {
            EXPECT_TRUE(informe.ok()) << caso.escalon << caso.techo << "\n" << informe.texto();
            continue;
        }
        ASSERT_EQ(informe.problemas.size(), 1u) << informe.texto();
        const auto& p = informe.problemas[0];
        EXPECT_NE(p.que.find("at the top of a jump from here his head leaves the side view (it reaches 8.9"), std::string::npos)
            << p.que;
        EXPECT_EQ(p.fila, 8);
        EXPECT_GE(p.columna, 20);
        EXPECT_LE(p.columna, 29);
    }
    // An avatí with its top at 9 is above the view; at 8 it is in it.
    for (int fila : {3, 4}) {
        Nivel n = orilla();
        poner(n, 22, fila, 'o');
        poner(n, 50, 9, 'T');
        const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
        EXPECT_EQ(dice(informe, "'o' stands out of the side view", 22, fila), fila == 3) << informe.texto();
    }
}

// A platform one tile above the bank collides as a whole tile: the body
// cannot pass under it. Drawn as thick as it collides (the game's drawing) it
// shows no gap; drawn as a thin slab it shows a gap the body seems to fit.
// A block (a prop smaller than its tile) one tile above the bank does too.
TEST(ComprobadorDeNiveles, NingunHuecoPareceAbiertoSinEstarlo) {
    const auto losa_fina = [](char t) {
        if (t == '=') return rivera::Casillas::Dibujo{0.445, 0.995};
        return rivera::Casillas::dibujo(t);
    };
    Nivel n = orilla();
    for (int c = 20; c < 24; ++c) poner(n, c, 8, '=');
    poner(n, 50, 9, 'T');
    EXPECT_TRUE(salvo_la_vista(ComprobadorDeNiveles::comprobar(n, 1)).empty());
    const auto fina = ComprobadorDeNiveles::comprobar(n, 1, losa_fina);
    EXPECT_TRUE(dice(fina, "this gap looks open but the body does not fit: drawn 1.4", 20, 9))
        << fina.texto();
    EXPECT_TRUE(dice(fina, "looks open", 23, 9)) << fina.texto();

    Nivel bloque = orilla();
    poner(bloque, 30, 8, '?');
    poner(bloque, 50, 9, 'T');
    EXPECT_TRUE(dice(ComprobadorDeNiveles::comprobar(bloque, 1), "looks open", 30, 9));
    // Two tiles above the bank the gap is open and the body fits.
    Nivel alto = orilla();
    poner(alto, 30, 7, '?');
    poner(alto, 50, 9, 'T');
    EXPECT_FALSE(dice(ComprobadorDeNiveles::comprobar(alto, 1), "looks open", 30, 9));
}

// Two roofed ways, one over the other: an upper floor standing on row 7 (its
// top at 5) and the bank below it, each with two tiles of room. Under that
// room a jump rises one tile, enough for gaps two wide and not for four: an
// island of the lower way between a gap of two and one of four only sends
// him back or into the river.
TEST(ComprobadorDeNiveles, CadaHorquillaTieneDosCaminos) {
    for (int ancho_hueco : {2, 4}) {
        Nivel n = orilla();
        for (int c = 12; c < 46; ++c) poner(n, c, 3, '#'), poner(n, c, 4, '#');  // the roof, its lower edge at 7
        for (int c = 18; c < 40; ++c) poner(n, c, 7, '#');                      // the upper floor
        hueco(n, 20, 2);
        hueco(n, 28, ancho_hueco);
        poner(n, 50, 9, 'T');
        const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
        if (ancho_hueco == 2) {
            EXPECT_TRUE(informe.ok()) << informe.texto();
            continue;
        }
        ASSERT_EQ(informe.problemas.size(), 1u) << informe.texto();
        EXPECT_TRUE(dice(informe, "the lower way of the fork at columns 22-27 does not lead on", 22, 9)) << informe.texto();
    }
}

// A post of the lower way, one step from the bank, under the upper floor:
// whoever jumps onto it can only go back or fall into the river. A way one
// tile wide is still a way.
TEST(ComprobadorDeNiveles, UnPosteBajoElCaminoDeArribaTambienEsUnCamino) {
    Nivel n = orilla();
    for (int c = 12; c < 46; ++c) poner(n, c, 3, '#'), poner(n, c, 4, '#');
    for (int c = 18; c < 40; ++c) poner(n, c, 7, '#');
    hueco(n, 18, 22);
    poner(n, 19, 10, 'S');
    poner(n, 19, 11, 'S');
    poner(n, 50, 9, 'T');
    const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
    ASSERT_EQ(informe.problemas.size(), 1u) << informe.texto();
    EXPECT_TRUE(dice(informe, "the lower way of the fork at columns 19-19 does not lead on", 19, 9)) << informe.texto();
}

// What makes a level hard, on a bank with a gap four wide and one six wide:
// the wider gap leaves fewer frames to take off from.
TEST(ComprobadorDeNiveles, MideLoQueHaceDificilUnNivel) {
    Nivel n = orilla();
    hueco(n, 15, 4);
    hueco(n, 30, 6);
    poner(n, 22, 9, '^');
    poner(n, 40, 9, '3');
    poner(n, 42, 9, '2');
    poner(n, 50, 9, 'T');
    const auto informe = ComprobadorDeNiveles::comprobar(n, 1);
    ASSERT_TRUE(informe.ok()) << informe.texto();
    const auto& d = informe.dificultad;
    EXPECT_DOUBLE_EQ(d.carrera, (50.5 - 4.0) / 9.0);
    EXPECT_EQ(d.hueco_max, 6);
    EXPECT_EQ(d.huecos_de_agua, 2);
    EXPECT_EQ(d.pinches, 1);
    EXPECT_EQ(d.bichos, 2);
    EXPECT_NEAR(d.bichos_cada_100, 200.0 / 46.0, 1e-9);
    EXPECT_EQ(d.ventana_en, 30);
    EXPECT_GE(d.ventana_min, 1);

    Nivel facil = orilla();
    hueco(facil, 15, 4);
    poner(facil, 50, 9, 'T');
    const auto solo_cuatro = ComprobadorDeNiveles::comprobar(facil, 1).dificultad;
    EXPECT_EQ(solo_cuatro.hueco_max, 4);
    EXPECT_EQ(solo_cuatro.ventana_en, 15);
    EXPECT_GT(solo_cuatro.ventana_min, d.ventana_min);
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
        ASSERT_EQ(salvo_la_vista(informe).size(), 1u) << informe.texto();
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
        "                   ==== #######     ",  // row 5: the wall's top at 7, five above the bank
        "                        #######     ",
        "              ===       #######     ",  // row 7
        "                        #######     ",
        "                  C     #######     ",  // row 9
    });
    poner(n, 50, 9, 'T');
    auto informe = ComprobadorDeNiveles::comprobar(n, 1);
    EXPECT_TRUE(dice(informe, "after a reload at this pennant the boss cannot be reached", 18, 9)) << informe.texto();
    // From the entry the platforms behind the pennant lead over the wall.
    EXPECT_EQ(salvo_la_vista(informe).size(), 1u) << informe.texto();
}
