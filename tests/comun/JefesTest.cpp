// The bosses of a world as both modes keep them: what counts as living, what
// the boss bar adds up, and what a strike sees while the list changes.
#include "comun/Jefes.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using comun::Jefes;

namespace {

// A boss reduced to what the list asks of it. Being an engine node as well lets a Ref notice when
// it is destroyed.
struct Jefe : engine::Node, comun::VistaDeJefe {
    Jefe(int vida, int llena, bool esta_despierto) : vida(vida), llena(llena), esta_despierto(esta_despierto) {}
    int vida, llena;
    bool esta_despierto;
    glm::vec3 posicion() const override { return {}; }
    float ancho() const override { return 2.0f; }
    bool despierto() const override { return esta_despierto; }
    int hp() const override { return vida; }
    int maximo() const override { return llena; }
    // Life is not stopped at zero, so a hard enough hit leaves it negative.
    void recibir(int n) override { vida -= n; }
    void mostrarse_despierto() override { esta_despierto = true; }
    void escalar(float) override {}
};

// The bosses are owned by vivos, while the list only refers to them; resetting an entry of vivos
// therefore plays the part of a boss freed elsewhere.
struct JefesFixture : ::testing::Test {
    std::vector<std::unique_ptr<Jefe>> vivos;
    Jefes jefes;
    // The returned reference stays good while vivos grows, because the vector moves its pointers
    // and not the bosses.
    Jefe& agregar(int vida, int llena, bool despierto = true) {
        vivos.push_back(std::make_unique<Jefe>(vida, llena, despierto));
        jefes.agregar(engine::ref_as<comun::VistaDeJefe>(*vivos.back()));
        return *vivos.back();
    }
};

} // namespace

// The first two give 2 + 3 left of 5 + 3, so 5/8; counting the sleeping one too gives 9 of 12.
TEST_F(JefesFixture, OneBarStandsForTheAwakeBossesOrForAllThatExist) {
    agregar(2, 5);
    agregar(3, 3);
    agregar(4, 4, false);  // not presented yet
    const Jefes::Barra despiertos = jefes.barra(true);
    EXPECT_EQ(despiertos.cuantos, 2);
    EXPECT_EQ(despiertos.total, 8);
    EXPECT_EQ(despiertos.quedan, 5);
    EXPECT_FLOAT_EQ(despiertos.lleno(), 5.0f / 8.0f);
    const Jefes::Barra todos = jefes.barra(false);
    EXPECT_EQ(todos.cuantos, 3);
    EXPECT_FLOAT_EQ(todos.lleno(), 9.0f / 12.0f);
}

TEST_F(JefesFixture, TheBarNeverDividesByZeroNorOverfills) {
    // The bar is filled by hand to reach sums the list would hardly give: 3 left of a total of 0
    // shows full, and 0 of 0 shows empty.
    const struct {
        int vida, llena;
        float lleno;
    } casos[] = {{0, 0, 0.0f}, {3, 0, 1.0f}, {7, 5, 1.0f}, {-1, 5, 0.0f}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.vida << " of " << c.llena);
        Jefes::Barra barra;
        barra.cuantos = 1;
        barra.quedan = c.vida;
        barra.total = c.llena;
        EXPECT_FLOAT_EQ(barra.lleno(), c.lleno);
    }
}

TEST_F(JefesFixture, ABossFreedStaysListedButNeitherLivesNorCounts) {
    agregar(5, 5);
    agregar(3, 6);
    EXPECT_EQ(jefes.vivos(), 2);
    // Destroys the boss without telling the list, whose entry stays but no longer leads to
    // anything.
    vivos.front().reset();
    EXPECT_EQ(jefes.size(), 2u);
    EXPECT_EQ(jefes.vivos(), 1);
    EXPECT_EQ(jefes.barra(false).cuantos, 1);
    EXPECT_EQ(jefes.barra(false).total, 6);
}

TEST_F(JefesFixture, ABossThatFallsLeavesTheListWithAnyFreedOnes) {
    Jefe& primero = agregar(1, 5);
    agregar(2, 5);
    Jefe& tercero = agregar(3, 5);
    vivos[1].reset();
    // One call drops the fallen boss and the entry of the second, freed just before, so only the
    // first is left.
    jefes.quitar(tercero);
    ASSERT_EQ(jefes.size(), 1u);
    EXPECT_EQ(jefes.back().get(), &primero);
    jefes.vaciar();
    EXPECT_TRUE(jefes.empty());
    EXPECT_EQ(jefes.vivos(), 0);
}

TEST_F(JefesFixture, AStrikeHitsTheListAsItStoodThoughAHitAddsABoss) {
    agregar(3, 3);
    agregar(2, 2);
    int golpeados = 0;
    // Each hit adds a boss to the list being struck. Walking the live list could break the loop or
    // never end it; here two hits turn two bosses into four.
    for (const engine::Ref<comun::VistaDeJefe>& r : jefes.ahora()) {
        r->recibir(1);
        ++golpeados;
        agregar(1, 1);  // a split while the strike goes on
    }
    EXPECT_EQ(golpeados, 2);
    EXPECT_EQ(jefes.size(), 4u);
}

TEST_F(JefesFixture, NothingIsListedForAnEmptyRef) {
    jefes.agregar(nullptr);
    EXPECT_TRUE(jefes.empty());
}
