#include "rivera/guiones/Vuelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using rivera::Nivel;
using rivera::Vuelo;

namespace {

// Flat ground two thick, its top at height 2, a thorn at column 30 and a
// ceiling over columns 40 to 42 at height 5.
Nivel llano() {
    Nivel n;
    n.ancho = 60;
    n.filas.assign(12, std::string(60, '.'));
    n.filas[10] = n.filas[11] = std::string(60, '#');
    n.filas[9][30] = '^';
    for (int c = 40; c <= 42; ++c) n.filas[6][size_t(c)] = '#';
    return n;
}

struct Altura final : Vuelo::Testigo {
    double y_max = -1e9;
    int techos = 0;
    void paso(double, double y) override { y_max = std::max(y_max, y); }
    void techo(double, double) override { ++techos; }
};

} // namespace

// Take-off 24.67 under gravity 66 while the jump is held and rising, 100
// otherwise, one step of 1/60 at a time: held, the feet rise 4.407 and come
// down after 40 steps; tapped, 2.976 after 30.
TEST(Vuelo, UnSaltoSostenidoYUnoTocado) {
    const Nivel n = llano();
    const Vuelo vuelo(n);
    struct Caso { int sostener; double sube; int pasos; };
    for (const Caso& c : {Caso{1000, 4.4073, 40}, Caso{1, 2.9758, 30}}) {
        Altura altura;
        Vuelo::Plan plan;
        plan.sostener = c.sostener;
        const auto r = vuelo.volar(10.5, 2.0 + 1e-6, plan, &altura);
        EXPECT_EQ(r.fin, Vuelo::Fin::Parado);
        EXPECT_NEAR(altura.y_max - 2.0, c.sube, 1e-3) << c.sostener;
        EXPECT_EQ(r.pasos, c.pasos) << c.sostener;
        EXPECT_NEAR(r.x, 10.5, 1e-9);
    }
}

TEST(Vuelo, CorriendoLlegaSeisMasLejosYLasEspinasMatan) {
    const Nivel n = llano();
    const Vuelo vuelo(n);
    Vuelo::Plan plan{9.0, true, 1000, 1, 1000, 1};
    auto r = vuelo.volar(10.5, 2.0 + 1e-6, plan, nullptr);
    EXPECT_EQ(r.fin, Vuelo::Fin::Parado);
    EXPECT_NEAR(r.x - 10.5, 40 * 9.0 / 60.0, 1e-9);
    // Landing on the thorn's column kills; so does walking into it.
    r = vuelo.volar(30.5 - 6.0, 2.0 + 1e-6, plan, nullptr);
    EXPECT_EQ(r.fin, Vuelo::Fin::Muerto);
    EXPECT_NEAR(r.x, 30.5, 0.2);
    Vuelo::Plan caminar{0.0, false, 0, 1, 1000, 1};
    r = vuelo.volar(28.5, 2.0 + 1e-6, caminar, nullptr);
    EXPECT_EQ(r.fin, Vuelo::Fin::Muerto);
    EXPECT_GE(r.x, 30.0);
}

TEST(Vuelo, LaCabezaDaContraElTechoYElAguaAhoga) {
    Nivel n = llano();
    const Vuelo vuelo(n);
    Altura altura;
    Vuelo::Plan plan;
    const auto r = vuelo.volar(41.5, 2.0 + 1e-6, plan, &altura);
    EXPECT_EQ(r.fin, Vuelo::Fin::Parado);
    EXPECT_EQ(altura.techos, 1);
    // The box (a little taller than the player) stops under the ceiling's lower edge at 5.
    EXPECT_NEAR(altura.y_max + vuelo.alto(), 5.0, 1e-4);
    // Off the ground's end into the river.
    n.filas[10].replace(50, 10, 10, '.');
    n.filas[11].replace(50, 10, 10, '.');
    const Vuelo al_agua(n);
    Vuelo::Plan caminar{0.0, false, 0, 1, 1000, 1};
    EXPECT_EQ(al_agua.volar(48.5, 2.0 + 1e-6, caminar, nullptr).fin, Vuelo::Fin::Muerto);
}
