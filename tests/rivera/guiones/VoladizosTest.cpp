#include "rivera/guiones/Voladizos.h"

#include "rivera/guiones/ArchivoNiveles.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

using pruebas_rivera::nivel;
using rivera::Voladizos;

namespace {

// Twelve rows over the bank (rows 10 and 11): a roof of five tiles in row 3,
// a log, a platform and ground over a honeycomb there, ground over a thorn
// bush, and a step on the bank.
rivera::Nivel con_techos() {
    return nivel(40, 12, {{10, 3, "#####"}, {20, 3, "S"}, {25, 3, "="}, {30, 3, "#"}, {30, 4, "?"},
                          {35, 3, "#"}, {35, 4, "^"}, {5, 9, "#"}});
}

// The tiles (column, row) the transforms stand under or in.
std::set<std::pair<int, int>> casillas(const rivera::Nivel& n, const std::vector<engine::Transform3D>& ts, float sube) {
    std::set<std::pair<int, int>> todas;
    for (const auto& t : ts) todas.insert({int(std::floor(t.origin.x)), n.fila_de(t.origin.y + sube)});
    return todas;
}

} // namespace

// Earth with air under it carries moss; earth on earth, the bank over the
// river's bottom, a platform and a block carry none.
TEST(Voladizos, ElMusgoCuelgaDondeLaTierraTieneAireDebajo) {
    const rivera::Nivel n = con_techos();
    const auto matas = Voladizos::matas(n);
    const std::set<std::pair<int, int>> esperadas{{10, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 3}, {20, 3}, {35, 3}};
    EXPECT_EQ(casillas(n, matas, 0.01f), esperadas);
    ASSERT_EQ(matas.size(), esperadas.size() * Voladizos::MATAS_POR_CASILLA);
    for (const auto& t : matas) {
        const int fila = n.fila_de(t.origin.y + 0.01f);
        // Just up inside the tile's underside, hanging from it, behind the player's plane.
        EXPECT_NEAR(t.origin.y, n.base_de_fila(fila) + 0.05, 1e-4);
        EXPECT_GE(t.basis[1][1], Voladizos::LARGO_MIN - 1e-4f);
        EXPECT_LE(t.basis[1][1], Voladizos::LARGO_MAX + 1e-4f);
        EXPECT_LT(t.origin.z, 0.0f);
    }
}

// Stones sit in the front face of some of those tiles: a ground tile's at
// 0.5 toward the viewer, a log's at 0.4.
TEST(Voladizos, LasPiedrasEstanEnLaCaraDeAdelante) {
    const rivera::Nivel n = con_techos();
    const auto piedras = Voladizos::piedras(n);
    ASSERT_FALSE(piedras.empty());
    for (const auto& t : piedras) {
        const int c = int(std::floor(t.origin.x)), r = n.fila_de(t.origin.y);
        EXPECT_TRUE(Voladizos::es_voladizo(n, c, r)) << c << "," << r;
        EXPECT_FLOAT_EQ(t.origin.z, n.casilla(c, r) == 'S' ? 0.4f : 0.5f);
    }
}

// What the players get in the game's first world, the same on every load.
TEST(Voladizos, ElPrimerMundoLlevaSiempreLosMismos) {
    const auto lectura = rivera::ArchivoNiveles::leer(VELANDRO_SOURCE_DIR);
    ASSERT_TRUE(lectura.ok()) << lectura.error;
    const rivera::Nivel& n = lectura.niveles[0];
    const auto matas = Voladizos::matas(n), piedras = Voladizos::piedras(n);
    int voladizos = 0;
    for (int r = 0; r < n.alto(); ++r)
        for (int c = 0; c < n.ancho; ++c) voladizos += Voladizos::es_voladizo(n, c, r);
    EXPECT_EQ(matas.size(), size_t(voladizos * Voladizos::MATAS_POR_CASILLA));
    std::printf("world 1: %d overhang tiles, %zu tufts, %zu stones\n", voladizos, matas.size(), piedras.size());
    EXPECT_EQ(voladizos, 91);
    EXPECT_EQ(piedras.size(), size_t(47));
    const auto otra_vez = Voladizos::piedras(n);
    ASSERT_EQ(otra_vez.size(), piedras.size());
    for (size_t i = 0; i < piedras.size(); ++i) EXPECT_EQ(otra_vez[i].origin, piedras[i].origin);
}
