/*
 * Checks the trail's character grid: which letters can be walked or are wet, the step distances
 * found by a breadth-first search, and the paths read back from them. Small hand-drawn grids go in
 * as rows of text, and cells are written as column, then row. Where the order of visiting matters
 * the tests compare the search's own list; elsewhere they flatten the result into a sorted map.
 * Ties must be settled the same way each time, so several expectations fix one exact route among
 * equally short ones.
 */
#include "senderos/guiones/Grilla.h"

#include "tests/senderos/guiones/ImprimirCelda.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>

using senderos::Celda;
using senderos::Grilla;
using senderos::MapaDistancias;
using Filas = std::vector<std::string>;

namespace {

// Drops the visiting order so that two searches compare by cells and distances alone. It needs a
// distance for each cell in the order list, since the result is dereferenced without a check.
std::map<std::pair<int, int>, int> como_mapa(const MapaDistancias& m) {
    std::map<std::pair<int, int>, int> r;
    for (const Celda& c : m.orden()) r[{c.x, c.y}] = *m.pasos(c);
    return r;
}

} // namespace

// ---- codes ----

struct CasoCodigo {
    char ch;
    bool caminable;
    bool mojada;
};

// GoogleTest finds this by argument type and shows the letter in its messages instead of the raw
// bytes of the struct.
void PrintTo(const CasoCodigo& c, std::ostream* os) { *os << "'" << c.ch << "'"; }

class CodigoDeCelda : public testing::TestWithParam<CasoCodigo> {};

TEST_P(CodigoDeCelda, CaminableYMojada) {
    const CasoCodigo& c = GetParam();
    EXPECT_EQ(Grilla::caminable(c.ch), c.caminable);
    EXPECT_EQ(Grilla::mojada(c.ch), c.mojada);
}

// The walls include near misses of valid codes: '0' and '6' on either side of the digits 1 to 5,
// and 'b' and 'Y' as the other case of 'B' and 'y'. The byte 0xC3 is negative where char is
// signed, so a lookup must not take it as an index unconverted.
INSTANTIATE_TEST_SUITE_P(Grilla, CodigoDeCelda,
                         testing::Values(CasoCodigo{'#', false, false}, CasoCodigo{'.', true, false},
                                         CasoCodigo{'~', true, true}, CasoCodigo{'y', true, true},
                                         CasoCodigo{'E', true, false}, CasoCodigo{'B', true, false},
                                         CasoCodigo{'C', true, false}, CasoCodigo{'o', true, false},
                                         CasoCodigo{'?', true, false}, CasoCodigo{'!', true, false},
                                         CasoCodigo{'r', true, false}, CasoCodigo{'1', true, false},
                                         CasoCodigo{'5', true, false}, CasoCodigo{'g', true, false},
                                         CasoCodigo{'n', true, false}, CasoCodigo{'T', true, false},
                                         CasoCodigo{'Z', true, false},
                                         // Anything not listed is wall.
                                         CasoCodigo{'6', false, false}, CasoCodigo{'0', false, false},
                                         CasoCodigo{'b', false, false}, CasoCodigo{'Y', false, false},
                                         CasoCodigo{' ', false, false}, CasoCodigo{'\0', false, false},
                                         CasoCodigo{'\xC3', false, false}));

TEST(Grilla, CadaJefeSeEncuentraPorSuLetra) {
    for (const Grilla::Jefe& j : Grilla::JEFES) {
        // Stops the test before the next line would follow a null pointer.
        ASSERT_NE(Grilla::jefe(j.letra), nullptr) << j.letra;
        // If two bosses of different classes shared a letter, the lookup could return just one of
        // them and the other would fail here.
        EXPECT_EQ(Grilla::jefe(j.letra)->clase, j.clase);
        EXPECT_TRUE(Grilla::caminable(j.letra)) << j.letra;
    }
    EXPECT_EQ(Grilla::jefe('T')->nombre, "TEJU JAGUA");
    EXPECT_EQ(Grilla::jefe('Z')->hp, 6);
    // A letter that names no boss gives null, so callers can ask about any cell.
    EXPECT_EQ(Grilla::jefe('X'), nullptr);
    EXPECT_EQ(Grilla::jefe('#'), nullptr);
}

// ---- distancias ----

TEST(GrillaDistancias, CeldaEncerradaQuedaSola) {
    MapaDistancias m = Grilla::distancias({"###", "#.#", "###"}, {1, 1});
    EXPECT_EQ(como_mapa(m), (std::map<std::pair<int, int>, int>{{{1, 1}, 0}}));
    // With water avoided, water neighbours wall it in just the same.
    m = Grilla::distancias({"###", "~.~", "#~#"}, {1, 1});
    // The call above leaves out the water argument, so it relies on avoiding water being the
    // default.
    EXPECT_EQ(como_mapa(m), (std::map<std::pair<int, int>, int>{{{1, 1}, 0}}));
}

TEST(GrillaDistancias, VecinosEnOrdenNorteEsteSurOeste) {
    const Filas filas{"#####", "#...#", "#...#", "#...#", "#####"};
    const MapaDistancias m = Grilla::distancias(filas, {2, 2});
    // The start comes first, then its four neighbours clockwise from north, then the corners in
    // the order those neighbours find them: (2, 1) adds (3, 1) and (1, 1), (3, 2) adds (3, 3), and
    // (2, 3) adds (1, 3).
    const std::vector<Celda> esperado{{2, 2}, {2, 1}, {3, 2}, {2, 3}, {1, 2},
                                      {3, 1}, {1, 1}, {3, 3}, {1, 3}};
    EXPECT_EQ(m.orden(), esperado);
    EXPECT_EQ(m.pasos({2, 2}), 0);
    EXPECT_EQ(m.pasos({1, 2}), 1);
    EXPECT_EQ(m.pasos({3, 3}), 2);
    // A wall inside the grid and a cell beyond its edge both answer "not reached"; asking outside
    // the grid is allowed.
    EXPECT_FALSE(m.contiene({0, 0}));
    EXPECT_FALSE(m.contiene({7, 7}));
}

struct CasoAgua {
    const char* nombre;
    Filas filas;
    bool evitar_agua;
    // Lists every cell the search may reach, so one cell too many fails just as one missing does.
    std::map<std::pair<int, int>, int> esperado;
};

void PrintTo(const CasoAgua& c, std::ostream* os) { *os << c.nombre; }

class DistanciasConAgua : public testing::TestWithParam<CasoAgua> {};

TEST_P(DistanciasConAgua, EvitaOEntraAlAgua) {
    const CasoAgua& c = GetParam();
    EXPECT_EQ(como_mapa(Grilla::distancias(c.filas, {1, 1}, c.evitar_agua)), c.esperado);
}

// The puddle pair shows the cost of avoiding water: (3, 1) is 2 steps away straight through and 4
// steps by the row below.
INSTANTIATE_TEST_SUITE_P(
    Grilla, DistanciasConAgua,
    testing::Values(
        CasoAgua{"rio_corta_el_paso", {"#######", "#.~y..#", "#######"}, true, {{{1, 1}, 0}}},
        CasoAgua{"rio_se_cruza", {"#######", "#.~y..#", "#######"}, false,
                 {{{1, 1}, 0}, {{2, 1}, 1}, {{3, 1}, 2}, {{4, 1}, 3}, {{5, 1}, 4}}},
        CasoAgua{"rodea_el_charco", {"#####", "#.~.#", "#...#", "#####"}, true,
                 {{{1, 1}, 0}, {{1, 2}, 1}, {{2, 2}, 2}, {{3, 2}, 3}, {{3, 1}, 4}}},
        CasoAgua{"pisa_el_charco", {"#####", "#.~.#", "#...#", "#####"}, false,
                 {{{1, 1}, 0}, {{2, 1}, 1}, {{1, 2}, 1}, {{3, 1}, 2}, {{2, 2}, 2}, {{3, 2}, 3}}},
        // Started in the water the search leaves it, but never enters other water.
        CasoAgua{"sale_del_agua", {"#####", "#~~.#", "#.###", "#####"}, true, {{{1, 1}, 0}, {{1, 2}, 1}}}),
    [](const testing::TestParamInfo<CasoAgua>& i) { return std::string(i.param.nombre); });

TEST(GrillaDistancias, TodoCodigoCaminableDejaPasar) {
    // Critters on their own cells, pickups, the flag and boss letters never block.
    const std::string pasillo = ".EBCo?!r12345gnTMNJUALZ.";
    // The walls at both ends shift the letters by one, so the 24 letters fill columns 1 to 24 and
    // the last is 23 steps from the first. In a single row there is no way round, so one blocking
    // letter would leave the far end without a distance.
    const MapaDistancias m = Grilla::distancias({"#" + pasillo + "#"}, {1, 0});
    EXPECT_EQ(m.pasos({static_cast<int>(pasillo.size()), 0}), static_cast<int>(pasillo.size()) - 1);
}

TEST(GrillaDistancias, CodigoDesconocidoBloqueaComoPared) {
    for (char bloqueo : {'#', '6', 'x', ' ', '\xC3'}) {
        const MapaDistancias m = Grilla::distancias({std::string("..") + bloqueo + ".."}, {0, 0});
        // Just the two cells before the blocker are reached, the start included.
        EXPECT_EQ(m.size(), 2u) << "blocker '" << bloqueo << "'";
        EXPECT_FALSE(m.contiene({3, 0})) << "blocker '" << bloqueo << "'";
    }
}

TEST(GrillaDistancias, ElInicioCuentaSeaLoQueSea) {
    // A start on a wall is still recorded and searched from.
    const MapaDistancias en_pared = Grilla::distancias({"#.#", "###"}, {0, 1});
    EXPECT_EQ(como_mapa(en_pared), (std::map<std::pair<int, int>, int>{{{0, 1}, 0}}));
    const MapaDistancias junto_al_piso = Grilla::distancias({"#.#", "###"}, {1, 1});
    EXPECT_EQ(como_mapa(junto_al_piso), (std::map<std::pair<int, int>, int>{{{1, 1}, 0}, {{1, 0}, 1}}));
    // One outside the grid too; only cells inside are searched.
    const MapaDistancias fuera = Grilla::distancias({"..", ".#"}, {-1, 0});
    EXPECT_EQ(fuera.pasos({-1, 0}), 0);
    EXPECT_EQ(fuera.pasos({0, 0}), 1);
    EXPECT_EQ(fuera.pasos({1, 0}), 2);
    // The start itself counts although it lies outside, along with the three floor cells: (0, 0),
    // (1, 0) and (0, 1).
    EXPECT_EQ(fuera.size(), 4u);
    EXPECT_FALSE(fuera.contiene({-2, 0}));
}

TEST(GrillaDistancias, GrillaRotaNoSeLeeDeMas) {
    // A short row reads as wall past its end (rows long enough to live on the
    // heap, so the sanitizer build sees any read past it); no rows at all
    // leaves the start alone.
    const std::string larga(40, '.');
    // The middle row ends at column 19, so the way down from column 39 is 20 steps west and one
    // south, which makes the 21 expected at (19, 1). Each row's own length has to bound the
    // reading, not that of the first row.
    const MapaDistancias corta = Grilla::distancias({larga, std::string(20, '.'), larga}, {39, 0});
    EXPECT_FALSE(corta.contiene({20, 1}));
    EXPECT_FALSE(corta.contiene({39, 1}));
    EXPECT_EQ(corta.pasos({19, 1}), 21);
    EXPECT_EQ(corta.pasos({39, 2}), 42);  // round by column 19
    const MapaDistancias vacia = Grilla::distancias({}, {0, 0});
    EXPECT_EQ(como_mapa(vacia), (std::map<std::pair<int, int>, int>{{{0, 0}, 0}}));
}

TEST(GrillaDistancias, ReusarElMapaBorraLaBusquedaAnterior) {
    MapaDistancias m;
    EXPECT_TRUE(m.empty());
    EXPECT_FALSE(m.contiene({0, 0}));
    // This overload writes into a map the caller keeps. The first grid is the larger one on
    // purpose here: its 12 cells would show up later if the second search left some behind.
    Grilla::distancias({"......", "......"}, {0, 0}, true, m);
    EXPECT_EQ(m.size(), 12u);
    Grilla::distancias({".#.", "...", "##."}, {2, 2}, true, m);
    EXPECT_EQ(m.orden(), Grilla::distancias({".#.", "...", "##."}, {2, 2}).orden());
    // Floor in the first grid but wall in the second, while the next cell lies outside the second
    // grid altogether. Either would still be found if old marks survived.
    EXPECT_FALSE(m.contiene({1, 0}));
    EXPECT_FALSE(m.contiene({5, 1}));
    // The way runs (2, 2), (2, 1), (1, 1), (0, 1), (0, 0).
    EXPECT_EQ(m.pasos({0, 0}), 4);
    m.vaciar();
    EXPECT_TRUE(m.empty());
    EXPECT_FALSE(m.contiene({2, 2}));
}

// ---- camino ----

TEST(GrillaCamino, AsiMismoEsUnaSolaCelda) {
    // A path includes both ends, so standing on the goal gives one cell; an empty path is kept for
    // goals that cannot be reached.
    EXPECT_EQ(Grilla::camino({"...", "..."}, {1, 1}, {1, 1}), (std::vector<Celda>{{1, 1}}));
    // Even standing in water.
    EXPECT_EQ(Grilla::camino({".~."}, {1, 0}, {1, 0}), (std::vector<Celda>{{1, 0}}));
}

TEST(GrillaCamino, InalcanzableDaVacio) {
    EXPECT_TRUE(Grilla::camino({"..#.."}, {0, 0}, {4, 0}).empty());
    EXPECT_TRUE(Grilla::camino({".~."}, {0, 0}, {2, 0}).empty());
    // Water is refused as a goal even right beside the start, although a path may begin in it.
    EXPECT_TRUE(Grilla::camino({".~."}, {0, 0}, {1, 0}).empty());
    EXPECT_TRUE(Grilla::camino({"..#"}, {0, 0}, {2, 0}).empty());
    EXPECT_TRUE(Grilla::camino({".."}, {0, 0}, {5, 5}).empty());
}

TEST(GrillaCamino, EntreIgualesGanaElPrimeroDelOrden) {
    // Walking back from the goal, north beats west and east beats south at equal distance.
    const Filas filas{"#####", "#...#", "#...#", "#...#", "#####"};
    // From (3, 3) both (3, 2) to the north and (2, 3) to the west are one step nearer the start.
    // North comes first in the neighbour order, so the route climbs the right side before turning
    // west.
    const std::vector<Celda> esperado{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}};
    EXPECT_EQ(Grilla::camino(filas, {1, 1}, {3, 3}), esperado);
    // Here the walk back begins at (1, 1), where east comes before south, so the return happens to
    // use the same cells in reverse.
    const std::vector<Celda> de_vuelta{{3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}};
    EXPECT_EQ(Grilla::camino(filas, {3, 3}, {1, 1}), de_vuelta);
}

TEST(GrillaCamino, RodeaElAgua) {
    const std::vector<Celda> esperado{{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 1}};
    EXPECT_EQ(Grilla::camino({"#####", "#.~.#", "#...#", "#####"}, {1, 1}, {3, 1}), esperado);
    EXPECT_EQ(Grilla::camino({"#####", "#.y.#", "#...#", "#####"}, {1, 1}, {3, 1}), esperado);
}

// ---- a_filas ----

TEST(Grilla, AFilasJuntaCadaFila) {
    EXPECT_TRUE(Grilla::a_filas({}).empty());
    EXPECT_EQ(Grilla::a_filas({{'#', '.', 'E'}, {'~', 'y', 'B'}}), (Filas{"#.E", "~yB"}));
    // An empty row stays as an empty string; dropping it would shift the row number of everything
    // below.
    EXPECT_EQ(Grilla::a_filas({{}, {'o'}}), (Filas{"", "o"}));
}
