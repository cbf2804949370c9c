// The riverbank grid's ground queries, on small hand-made levels: where the
// world places a portal or a finale, and what bosses stand on.
#include "rivera/guiones/Grilla.h"

#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

namespace {

using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using rivera::Grilla;

// 40 wide, 12 high: ground in rows 10 and 11, its top at height 2, so the
// room over it is rows 9, 8 and 7.
Grilla grilla(const std::vector<Cambio>& cambios = {}) { return Grilla(nivel(40, 12, cambios)); }

TEST(GrillaRivera, PisoBajoIsTheColumnsTopSolidTileOrOneWithoutAnyOrTwoOutside) {
    const Grilla g = grilla({{7, 10, "."}, {7, 11, "."}, {9, 3, "="}, {9, 10, "."}, {9, 11, "."}});
    EXPECT_EQ(g.piso_bajo(3.2f), 2.0f);
    EXPECT_EQ(g.piso_bajo(7.9f), 1.0f) << "open water";
    EXPECT_EQ(g.piso_bajo(9.0f), 9.0f) << "the platform high over the water";
    EXPECT_EQ(g.suelo_firme(9.0f), -1.0f) << "but it is not firm ground";
    EXPECT_EQ(g.piso_bajo(-0.01f), 2.0f);
    EXPECT_EQ(g.piso_bajo(40.0f), 2.0f);
    EXPECT_EQ(g.piso_bajo(39.99f), 2.0f);
}

TEST(GrillaRivera, FirmGroundIsTheStackStandingOnTheBottomRow) {
    const Grilla g = grilla({{5, 8, "S"}, {5, 9, "#"}, {6, 7, "#"}});
    EXPECT_EQ(g.suelo_firme(5.5f), 4.0f) << "ground, a support on it: one stack";
    EXPECT_EQ(g.suelo_firme(6.5f), 2.0f) << "a tile with air under it does not count";
}

// Free room over a surface: the first row holds air or an avatí, no solid
// in the three.
struct CasoLibre {
    const char* que;
    int fila;
    const char* tile;
    bool libre;
};
void PrintTo(const CasoLibre& c, std::ostream* os) { *os << c.que; }

struct LibreEncima : ::testing::TestWithParam<CasoLibre> {};

TEST_P(LibreEncima, OverGroundAtHeightTwo) {
    const CasoLibre& c = GetParam();
    const Grilla g = grilla({{12, c.fila, c.tile}});
    EXPECT_EQ(g.libre_encima(12, 2.0f, 3), c.libre);
}

INSTANTIATE_TEST_SUITE_P(
    Rivera, LibreEncima,
    ::testing::Values(CasoLibre{"nothing over it", 9, ".", true}, CasoLibre{"an avatí just over it", 9, "o", true},
                      CasoLibre{"a pennant just over it", 9, "C", false},
                      CasoLibre{"a thorn just over it", 9, "^", false},
                      CasoLibre{"a pennant a row higher", 8, "C", true},
                      CasoLibre{"a platform two rows up", 8, "=", false},
                      CasoLibre{"a support three rows up", 7, "S", false},
                      CasoLibre{"a support four rows up", 6, "S", true}));

TEST(GrillaRivera, RoomOverTheTopCountsOnlyOnceARowWasSeen) {
    // A column of ground up to the second row (height 11), and one to the top (12).
    const Grilla g = grilla({{20, 1, "#"}, {21, 0, "#"}});
    EXPECT_TRUE(g.libre_encima(20, 11.0f, 3)) << "row 0 was seen, then the top";
    EXPECT_FALSE(g.libre_encima(21, 12.0f, 3)) << "nothing over the top row to see";
    // A row that ends before the column counts as free.
    rivera::Nivel corto = nivel(40, 12);
    corto.filas[9].resize(10);
    EXPECT_TRUE(Grilla(corto).libre_encima(25, 2.0f, 3));
}

// suelo_libre tries x, then x + 1, x − 1, x + 2, x − 2… Columns are shut
// with a support hanging three rows up (the ground stays at height 2).
struct CasoOrden {
    std::vector<int> cerradas;
    float x;
};
void PrintTo(const CasoOrden& c, std::ostream* os) {
    *os << "shut";
    for (int k : c.cerradas) *os << " " << k;
}

struct OrdenDeSueloLibre : ::testing::TestWithParam<CasoOrden> {};

TEST_P(OrdenDeSueloLibre, TheNearestFreePlaceTheRightFirst) {
    std::vector<Cambio> cambios;
    for (int k : GetParam().cerradas) cambios.push_back({k, 7, "S"});
    const glm::vec3 p = grilla(cambios).suelo_libre(20.3f, rivera::Contexto::SIN_MINIMO);
    EXPECT_FLOAT_EQ(p.x, GetParam().x);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, -0.4f);
}

INSTANTIATE_TEST_SUITE_P(Rivera, OrdenDeSueloLibre,
                         ::testing::Values(CasoOrden{{}, 20.3f}, CasoOrden{{20}, 21.3f}, CasoOrden{{20, 21}, 19.3f},
                                           CasoOrden{{19, 20, 21}, 22.3f}, CasoOrden{{19, 20, 21, 22}, 18.3f}));

TEST(GrillaRivera, SueloLibreNeverSettlesLeftOfItsLeastX) {
    // Free everywhere: from 20.3 with the least x at 23, the first place
    // tried that is not left of it is 20.3 + 3.
    EXPECT_FLOAT_EQ(grilla().suelo_libre(20.3f, 23.0f).x, 23.3f);
}

TEST(GrillaRivera, SueloLibreKeepsWithinTwoOfTheLevelsEnds) {
    EXPECT_FLOAT_EQ(grilla().suelo_libre(0.4f, rivera::Contexto::SIN_MINIMO).x, 2.0f);
    EXPECT_FLOAT_EQ(grilla().suelo_libre(39.5f, rivera::Contexto::SIN_MINIMO).x, 38.0f);
}

TEST(GrillaRivera, WithoutAFreePlaceSueloLibreFallsBackToItsLeastXOnWhateverGroundItHas) {
    // From column 30 on, open water, with a ledge at column 32 (its top at 7).
    std::vector<Cambio> agua{{30, 10, std::string(10, '.')}, {30, 11, std::string(10, '.')}, {32, 5, "#"}};
    const glm::vec3 p = grilla(agua).suelo_libre(10.5f, 32.0f);
    EXPECT_FLOAT_EQ(p.x, 32.0f);
    EXPECT_FLOAT_EQ(p.y, 7.0f) << "no firm ground: the column's top";
    EXPECT_FLOAT_EQ(p.z, -0.4f);

    // Every column shut: x itself, on its firm ground.
    std::vector<Cambio> techo{{0, 7, std::string(40, 'S')}};
    const glm::vec3 q = grilla(techo).suelo_libre(10.5f, rivera::Contexto::SIN_MINIMO);
    EXPECT_FLOAT_EQ(q.x, 10.5f);
    EXPECT_FLOAT_EQ(q.y, 2.0f);
}

TEST(GrillaRivera, ATilesKeyIsItsColumnAndRow) {
    EXPECT_EQ(Grilla::clave(12, 3), "12,3");
    EXPECT_EQ(Grilla::clave(0, 10), "0,10");
}

} // namespace
