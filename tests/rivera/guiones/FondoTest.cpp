/*
 * Plants backgrounds without any scene and checks where things land. `Fondo` keeps a list of its
 * plants and writes their pieces into the `Piezas` it was given, so the tests read the first for
 * species and places and the second for shapes. `mezcla` supplies the expected counts and weights
 * per world and layer, while `especie` and `elegir` are called directly to look at one plant or
 * one draw.
 */
#include "rivera/guiones/Fondo.h"

#include "comun/Perfil.h"
#include "engine/core/Rng.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rivera::Fondo;

TEST(Fondo, EachLayerPlacesItsCountOfSpeciesFromItsWorldsMix) {
    for (int mundo = 1; mundo <= 8; ++mundo) {
        comun::Piezas piezas;
        // A new pair for each world, since the plant and piece counts below are totals.
        Fondo fondo(comun::Perfil::de(mundo), piezas);
        fondo.poner(mundo, 120);
        int total = 0;
        for (int capa = 0; capa < 3; ++capa) {
            const Fondo::Mezcla m = Fondo::mezcla(mundo, capa);
            double pesos = 0;
            for (const Fondo::Opcion& o : m.lista) pesos += o.peso;
            EXPECT_NEAR(pesos, 1.0, 1e-9) << "world " << mundo << ", layer " << capa;
            total += m.cantidad;
            for (const Fondo::Planta& p : fondo.plantas()) {
                if (p.estrato != capa) continue;
                bool en_la_lista = false;
                for (const Fondo::Opcion& o : m.lista) en_la_lista |= o.especie == p.especie;
                EXPECT_TRUE(en_la_lista) << p.especie;
                const float z = Fondo::ESTRATOS[size_t(capa)].z;
                // Plants may stand up to 2.4 behind their layer's z but not in front of it; the
                // small margin is for float rounding.
                EXPECT_LE(p.z, z + 1e-5f);
                EXPECT_GE(p.z, z - 2.4f - 1e-5f);
            }
        }
        EXPECT_EQ(int(fondo.plantas().size()), total) << "world " << mundo;
        EXPECT_GT(piezas.cantidad_de_piezas(), size_t(total));
    }
}

TEST(Fondo, ThePalmSavannaStandsAtEvenSpacingAcrossTheWidthAndSixMore) {
    comun::Piezas piezas;
    Fondo fondo(comun::Perfil::de(6), piezas);
    fondo.poner(6, 100);
    for (int capa = 0; capa < 3; ++capa) {
        const int n = Fondo::mezcla(6, capa).cantidad;
        int k = 0;
        for (const Fondo::Planta& p : fondo.plantas()) {
            if (p.estrato != capa) continue;
            // The width of 100 plus 6 on either side is 112, split into n equal cells with a plant
            // in the middle of each. If n were 14, cells would be 8 wide and the first plants
            // would stand at -2 and 6. Counting with `k` also requires the layer's plants to be
            // listed from left to right.
            EXPECT_NEAR(p.x, -6.0f + (float(k) + 0.5f) * 112.0f / float(n), 1e-4f);
            EXPECT_FLOAT_EQ(p.z, Fondo::ESTRATOS[size_t(capa)].z);
            ++k;
        }
        EXPECT_EQ(k, n);
    }
}

TEST(Fondo, SmokeFloatsAtNineToElevenAndAHalfWhateverTheLevel) {
    comun::Piezas piezas;
    Fondo fondo(comun::Perfil::de(8), piezas);
    engine::Rng rng(5);
    ASSERT_TRUE(fondo.especie("humo", 10.0f, -12.5f, 0.9f, rng));
    ASSERT_EQ(piezas.lotes().size(), 1u);
    const auto& t = piezas.lotes()[0].transformadas;
    // The three pieces share one batch, and their heights rise by 1.3 from one to the next.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_FLOAT_EQ(t[0].origin.y, 9.0f);
    EXPECT_FLOAT_EQ(t[1].origin.y, 10.3f);
    EXPECT_FLOAT_EQ(t[2].origin.y, 11.6f);
}

TEST(Fondo, ATurnedRockIsShearedByTheWorldAxisScale) {
    comun::Piezas piezas;
    Fondo fondo(comun::Perfil::de(7), piezas);
    engine::Rng rng(11);
    ASSERT_TRUE(fondo.especie("roca", 0.0f, -7.4f, 1.0f, rng));
    const glm::mat3 b = piezas.lotes()[0].transformadas[0].basis;
    // A rectangular block turned would keep its axes at right angles; a sheared one does not.
    EXPECT_GT(std::abs(glm::dot(glm::normalize(b[0]), glm::normalize(b[2]))), 0.01f);
    EXPECT_FALSE(fondo.especie("palmeraDeNadie", 0.0f, 0.0f, 1.0f, rng));
}

// Draws are matched against the running sum of the weights, so 0.39 and 0.41 fall on either side
// of the first limit. Weights may add up to slightly less than 1 through rounding, and a draw
// beyond them must still name a species.
TEST(Fondo, ADrawLeftOverAfterEveryWeightTakesTheFirstSpecies) {
    const Fondo::Mezcla m = Fondo::mezcla(1, 2);
    EXPECT_EQ(Fondo::elegir(m.lista, 0.39), "sotobosque");
    EXPECT_EQ(Fondo::elegir(m.lista, 0.41), "helecho");
    EXPECT_EQ(Fondo::elegir(m.lista, 0.95), "liana");
    EXPECT_EQ(Fondo::elegir(m.lista, 1.0 + 1e-9), "sotobosque");
}

} // namespace
