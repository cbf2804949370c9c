// The population's creatures: every critter code of the grid and the boss
// letter are made by the world's creature maker, with their world, player,
// place and (for the boss) its ficha. The maker is a stand-in that keeps
// what it was asked for; the world is the real one, on a hand-made grid.
#include "tests/senderos/guiones/CriaturasDePrueba.h"
#include "tests/senderos/guiones/MundoFixture.h"

#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Velandro.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace pruebas_sendero;
using senderos::Celda;
using senderos::Mundo;

namespace {

// Every critter code once, water under the caiman, and the world's boss letter.
std::string grilla(int mundo, char jefe) {
    // The grid is 9 columns by 7 rows. The raw string is broken twice to put in the world number
    // and the boss letter, which lands in column 3 of row 5, inside the arena of cells (1, 4) to
    // (7, 5). Moving a code here means changing the cells that the tests name as (column, row).
    return R"({"mundos": [{"mundo": )" + std::to_string(mundo) +
           R"(, "espina": 6, "entrada": [1, 1], "arena": [1, 4, 7, 5],
  "filas": ["#########", "#E.3.2.4#", "#.5.1.g.#", "#.1n.~y.#", "#.......#", "#..)" +
           std::string(1, jefe) + R"(....#", "#########"]}]})";
}

struct MundoPoblado : MundoFixture {
    Mundo* m = nullptr;
    FabricaDoble* fabrica = nullptr;

    // Opens world n on the hand-made grid, then loads it again with the stand-in maker.
    void poblar(int n) {
        // Row n - 1 of the boss table gives the letter, so n starts at 1: world 3 takes the letter
        // of JEFES[2]. The data is written first because the opening reads it.
        escribir_datos(grilla(n, senderos::Grilla::JEFES[size_t(n - 1)].letra));
        testing::internal::CaptureStdout();
        m = abrir(n);
        auto propia = std::make_unique<FabricaDoble>();
        // The raw pointer is taken before the move, since the world owns the maker from then on.
        // It serves to read the counts while the world keeps this maker.
        fabrica = propia.get();
        m->usar_fabrica(std::move(propia));
        // The first load ran before this maker was in place, so the maker's counts start with this
        // one. The captured text covers both loads.
        cargar(n);
        salida = testing::internal::GetCapturedStdout();
    }
    // Finds a creature by the cell under its position, whatever its height. Creatures of another
    // type are passed over, an empty cell gives null, and if two shared a cell the first in the
    // world's list would be returned.
    BichoDoble* bicho_en(Celda c) const {
        for (const auto& r : m->bichos)
            if (auto* b = dynamic_cast<BichoDoble*>(r.get()); b && Mundo::celda_de(b->position()) == c) return b;
        return nullptr;
    }
    std::string salida;
};

} // namespace

TEST_F(MundoPoblado, EveryCritterCodeBecomesItsKindAndBehaviourAtItsHeight) {
    poblar(1);
    // Cells are (column, row) of the grid above. The code '1' stands at both (4, 2) and (2, 3),
    // and in world 1 both give the same ghost. The height depends on the behaviour: on the ground,
    // in the air, under a branch or at the water's surface.
    const struct {
        Celda celda;
        const char* clase;
        const char* modo;
        float alto;
    } casos[] = {
        {{3, 1}, "mboimi", "camina", 0.0f},
        {{5, 1}, "kai", "salta", 0.0f},
        {{7, 1}, "tatu", "embiste", 0.0f},
        {{2, 2}, "guyra", "vuela", 2.0f},
        {{4, 2}, "pora", "vuela", 1.2f},
        {{6, 2}, "jaguarete", "acecha", 0.0f},
        {{2, 3}, "pora", "vuela", 1.2f},
        {{3, 3}, "nandu", "cuelga", Mundo::ALTO_RAMA_ALTA - 0.5f},
        {{6, 3}, "jakare", "acecha_agua", senderos::Medidas::NIVEL_AGUA + 0.1f},
    };
    // Nine table rows, nine creatures in the world and nine requests to the maker. The count has
    // to match before the loop, which would not notice a creature too many.
    ASSERT_EQ(m->bichos.size(), std::size(casos));
    EXPECT_EQ(fabrica->bichos, int(std::size(casos)));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        BichoDoble* b = bicho_en(c.celda);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->clase, c.clase);
        EXPECT_EQ(b->modo, c.modo);
        EXPECT_EQ(b->parent(), m->raiz.get());
        // The cell's centre fixes x and z alone; y comes from the table.
        const glm::vec3 centro = Mundo::centro_de(c.celda);
        EXPECT_FLOAT_EQ(b->position().x, centro.x);
        EXPECT_FLOAT_EQ(b->position().y, c.alto);
        EXPECT_FLOAT_EQ(b->position().z, centro.z);
        // Made with the world and the player of this load, asleep.
        EXPECT_EQ(b->mundo, static_cast<senderos::Contexto*>(m));
        EXPECT_EQ(b->jugador.get(), m->jugador.get());
        EXPECT_FALSE(b->despierto());
    }
    EXPECT_NE(salida.find("Poblado: 9 bichos, 1 jefes"), std::string::npos) << salida;
}

// The parity of x + y picks the ghost: 4 + 2 = 6 is even and changes from world 5 on, while 2 + 3
// = 5 is odd and stays "pora". World 4 is the last one where both are alike. The apparition also
// floats higher, at 1.4 instead of 1.2.
TEST_F(MundoPoblado, ANightWorldHasPomberosAndFromWorldFiveEveryOtherGhostIsAnApparition) {
    const struct {
        int mundo;
        const char* mono;
        const char* fantasma_par;    // at (4, 2): x + y even
        const char* fantasma_impar;  // at (2, 3): odd
        float alto_par;
    } casos[] = {
        {4, "kai", "pora", "pora", 1.2f},
        {5, "pombero", "malavision", "pora", 1.4f},
        {6, "kai", "malavision", "pora", 1.4f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mundo);
        poblar(c.mundo);
        // Ties the expected name to the night flag of the world table: of these three worlds, 5
        // alone is a night world. If the table changes, the test stops here instead of failing on
        // the creature.
        ASSERT_EQ(senderos::Mundos::registro(c.mundo).noche, std::string(c.mono) == "pombero");
        ASSERT_NE(bicho_en({5, 1}), nullptr);
        EXPECT_EQ(bicho_en({5, 1})->clase, c.mono);
        ASSERT_NE(bicho_en({4, 2}), nullptr);
        EXPECT_EQ(bicho_en({4, 2})->clase, c.fantasma_par);
        EXPECT_FLOAT_EQ(bicho_en({4, 2})->position().y, c.alto_par);
        ASSERT_NE(bicho_en({2, 3}), nullptr);
        EXPECT_EQ(bicho_en({2, 3})->clase, c.fantasma_impar);
    }
}

TEST_F(MundoPoblado, TheBossIsMadeWithItsTableRowAndItsArenaOnTheGround) {
    poblar(3);
    ASSERT_EQ(m->jefes.size(), 1u);
    auto* jefe = dynamic_cast<JefeDoble*>(m->jefes.back().get());
    ASSERT_NE(jefe, nullptr);
    // World 3 reads row 2, the same row that gave the grid its letter.
    const senderos::Grilla::Jefe& fila = senderos::Grilla::JEFES[2];
    EXPECT_EQ(jefe->clase, fila.clase);
    EXPECT_EQ(Mundo::celda_de(jefe->position()), Celda(3, 5));
    EXPECT_FLOAT_EQ(jefe->position().y, 0.0f);
    EXPECT_EQ(jefe->hp(), fila.hp);
    EXPECT_EQ(jefe->maximo(), fila.hp);
    EXPECT_EQ(jefe->su_ficha.nombre, fila.nombre);
    EXPECT_EQ(jefe->su_ficha.bajada, fila.bajada);
    EXPECT_FALSE(jefe->su_ficha.menor);
    // Cells 1..7 across and 4..5 down.
    constexpr float CELDA = Mundo::CELDA;
    // Both ends of the arena are included, so the size is 7 - 1 + 1 = 7 cells by 5 - 4 + 1 = 2,
    // counted from the corner of cell (1, 4) and not from its centre.
    EXPECT_EQ(jefe->su_ficha.arena.origen, glm::vec2(1.0f * CELDA, 4.0f * CELDA));
    EXPECT_EQ(jefe->su_ficha.arena.tamano, glm::vec2(7.0f * CELDA, 2.0f * CELDA));
    EXPECT_EQ(jefe->mundo, static_cast<senderos::Contexto*>(m));
    EXPECT_EQ(jefe->jugador.get(), m->jugador.get());
    EXPECT_EQ(m->jefes_vivos(), 1);
}

// One maker serves both loads, so its counts add up to 9 + 9 critters and 1 + 1 bosses, while the
// world's list still holds 9: the earlier creatures are dropped before the new ones come in.
TEST_F(MundoPoblado, AReloadMakesEveryCreatureAnew) {
    poblar(1);
    BichoDoble* antes = bicho_en({3, 1});
    ASSERT_NE(antes, nullptr);
    testing::internal::CaptureStdout();
    cargar(1, true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m->bichos.size(), 9u);
    EXPECT_EQ(fabrica->bichos, 18);
    EXPECT_EQ(fabrica->jefes, 2);
    EXPECT_NE(bicho_en({3, 1}), antes);
}

// The world is populated first, so the empty lists also show that a load leaves nothing of the
// previous population behind.
TEST_F(MundoPoblado, AWorldWithoutAMakerHasNoCreatures) {
    poblar(1);
    m->usar_fabrica(nullptr);
    testing::internal::CaptureStdout();
    cargar(1);
    const std::string linea = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(m->bichos.empty());
    EXPECT_TRUE(m->jefes.empty());
    EXPECT_NE(linea.find("Poblado: 0 bichos, 0 jefes"), std::string::npos);
}
