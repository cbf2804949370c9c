#include "senderos/guiones/CarasVisibles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using senderos::CarasVisibles;

namespace {

constexpr float CELDA = 3.6f;

// One face as drawn: its centre, the way it faces and its height (sides) or area (tops).
struct Cara {
    glm::vec3 centro;
    glm::vec3 normal;
    float alto;
};

std::vector<Cara> caras_de(const std::vector<engine::Transform3D>& ts) {
    std::vector<Cara> r;
    for (const engine::Transform3D& t : ts) {
        const glm::vec3 n = glm::normalize(t.basis * glm::vec3(0, 1, 0));
        // The square's two other sides: the one standing up gives the height.
        const glm::vec3 a = t.basis * glm::vec3(1, 0, 0), b = t.basis * glm::vec3(0, 0, 1);
        const float alto = std::abs(n.y) > 0.5f ? 0.0f : std::max(std::abs(a.y), std::abs(b.y));
        r.push_back({t.origin, n, alto});
    }
    return r;
}

int contar(const std::vector<Cara>& caras, glm::vec3 normal) {
    return int(std::count_if(caras.begin(), caras.end(),
                             [&](const Cara& c) { return glm::length(c.normal - normal) < 1e-4f; }));
}

} // namespace

TEST(CarasVisibles, UnBloqueSueltoMuestraSuTapaYSusCuatroLadosPeroNoSuFondo) {
    CarasVisibles caras(1, 1, CELDA);
    caras.poner({0, 0}, 0.0f, 2.0f, 0);
    const std::vector<Cara> r = caras_de(caras.caras(1)[0]);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(contar(r, {0, 1, 0}), 1);
    EXPECT_EQ(contar(r, {0, -1, 0}), 0);
    for (glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
        EXPECT_EQ(contar(r, n), 1);
    // Each side on its own edge of the cell, as tall as the block.
    for (const Cara& c : r) {
        if (c.normal.y > 0.5f) {
            EXPECT_NEAR(c.centro.y, 2.0f, 1e-5f);
            continue;
        }
        EXPECT_NEAR(c.alto, 2.0f, 1e-5f);
        EXPECT_NEAR(c.centro.y, 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(glm::vec2(c.centro.x, c.centro.z) - glm::vec2(CELDA / 2) -
                                glm::vec2(c.normal.x, c.normal.z) * (CELDA / 2)),
                    0.0f, 1e-4f);
    }
}

TEST(CarasVisibles, EntreVecinosSoloSeVeLoQueElMasAltoAsomaSobreElOtro) {
    struct Caso {
        const char* que;
        float alto_este;   // the eastern neighbour's top (0: none)
        int lados_oeste;   // faces of the western block toward the east
        float asoma;       // their height
    };
    const Caso casos[] = {
        {"a lower neighbour: the strip above it", 1.5f, 1, 0.5f},
        {"a neighbour of the same height: nothing", 2.0f, 0, 0.0f},
        {"a taller neighbour: nothing", 3.0f, 0, 0.0f},
        {"no neighbour: the whole side", 0.0f, 1, 2.0f},
    };
    for (const Caso& c : casos) {
        CarasVisibles caras(2, 1, CELDA);
        caras.poner({0, 0}, 0.0f, 2.0f, 0);
        if (c.alto_este > 0) caras.poner({1, 0}, 0.0f, c.alto_este, 1);
        const std::vector<Cara> oeste = caras_de(caras.caras(2)[0]);
        EXPECT_EQ(contar(oeste, {1, 0, 0}), c.lados_oeste) << c.que;
        for (const Cara& f : oeste)
            if (f.normal.x > 0.5f) {
                EXPECT_NEAR(f.alto, c.asoma, 1e-5f) << c.que;
                EXPECT_NEAR(f.centro.y, 2.0f - c.asoma / 2, 1e-5f) << c.que;
            }
    }
}

TEST(CarasVisibles, UnBloqueApiladoTapaLaTapaDelDeAbajoYLosLadosSeCortanPorTramos) {
    // A wall: an earth base from 0 to 1.1 with a bush mass up to 3.5 on it,
    // and the ground under it, beside a bank from -2.6 to 1.0 and a floor
    // slab from -1 to 0 on the other side.
    CarasVisibles caras(3, 1, CELDA);
    caras.poner({1, 0}, -3.6f, 0.0f, CarasVisibles::SIN_DIBUJO);
    caras.poner({1, 0}, 0.0f, 1.1f, 0);
    caras.poner({1, 0}, 1.1f, 3.5f, 1);
    caras.poner({0, 0}, -2.6f, 1.0f, 2);
    caras.poner({2, 0}, -1.0f, 0.0f, 3);
    const auto lotes = caras.caras(4);
    const std::vector<Cara> base = caras_de(lotes[0]), masa = caras_de(lotes[1]);
    EXPECT_EQ(contar(base, {0, 1, 0}), 0);  // under the mass
    EXPECT_EQ(contar(masa, {0, 1, 0}), 1);
    // Toward the bank (west) only the base's strip above the bank's top shows.
    ASSERT_EQ(contar(base, {-1, 0, 0}), 1);
    for (const Cara& f : base) {
        if (f.normal.x < -0.5f) {
            EXPECT_NEAR(f.alto, 0.1f, 1e-5f);
        }
    }
    // Toward the floor (east) the whole base shows; the floor's side toward
    // the wall hides in the ground under it, and the bank's side too.
    EXPECT_EQ(contar(base, {1, 0, 0}), 1);
    EXPECT_EQ(contar(caras_de(lotes[3]), {-1, 0, 0}), 0);
    EXPECT_EQ(contar(caras_de(lotes[2]), {1, 0, 0}), 0);
}

TEST(CarasVisibles, ElSueloSinDibujoTapaALosVecinosSinMostrarNada) {
    CarasVisibles caras(2, 1, CELDA);
    caras.poner({0, 0}, -1.0f, 0.0f, 0);
    caras.poner({1, 0}, -3.0f, 0.0f, CarasVisibles::SIN_DIBUJO);
    const auto lotes = caras.caras(1);
    const std::vector<Cara> piso = caras_de(lotes[0]);
    EXPECT_EQ(piso.size(), 4u);  // its top and three sides: not the one toward the ground
    EXPECT_EQ(contar(piso, {1, 0, 0}), 0);
}

TEST(CarasVisibles, LoQueCaeFueraDeLaGrillaOEsVacioNoSePone) {
    CarasVisibles caras(2, 2, CELDA);
    caras.poner({-1, 0}, 0.0f, 1.0f, 0);
    caras.poner({0, 2}, 0.0f, 1.0f, 0);
    caras.poner({0, 0}, 1.0f, 1.0f, 0);   // no height
    caras.poner({0, 0}, 0.0f, 1.0f, -2);  // no batch
    caras.poner({1, 1}, 0.0f, 1.0f, 5);   // a batch past those asked for
    const auto lotes = caras.caras(2);
    ASSERT_EQ(lotes.size(), 2u);
    EXPECT_TRUE(lotes[0].empty());
    EXPECT_TRUE(lotes[1].empty());
}
