// The riverbank world's snapshot: what it shows is what the world plays with,
// and taking it changes nothing.
#include "comun/Instantanea.h"
#include "comun/Acciones.h"
#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Jefe.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using comun::Instantanea;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

// Avatí at 9 and 11, a walking critter at 25, a pennant at 30 and the Teju Jagua at 44.
rivera::Nivel nivel_poblado() { return nivel(60, 12, {{9, 9, "o"}, {11, 7, "o"}, {25, 9, "3"}, {30, 9, "C"}, {44, 9, "T"}}); }

struct Instantaneas : RiveraFixture {
    // The player runs right, jumping now and then, for `pasos` frames; a
    // snapshot is taken after every frame when `retratar` says so.
    std::vector<glm::vec3> jugar(int pasos, bool retratar) {
        std::vector<glm::vec3> camino;
        for (int i = 0; i < pasos; ++i) {
            if (i == 0) entrada().press_action(comun::Acciones::RIVERA_DERECHA);
            if (i % 50 == 10) entrada().press_action(comun::Acciones::RIVERA_SALTAR);
            if (i % 50 == 30) entrada().release_action(comun::Acciones::RIVERA_SALTAR);
            arbol->frame(PASO);
            if (retratar) (void)visita->instantanea();
            camino.push_back(jugador().global_position());
        }
        return camino;
    }
};

TEST_F(Instantaneas, ShowThePlayerTheCreaturesTheGoalAndTheTilesAsTheWorldHasThem) {
    abrir(nivel_poblado());
    jugador().set_global_position({20.0f, 2.0f, 0.0f});
    jugador().set_velocity({3.0f, 0.0f, 0.0f});
    jugador().invulnerable = 0.5;
    arbol->frame(PASO);
    const Instantanea foto = visita->instantanea();
    EXPECT_EQ(foto.modo, "rivera");
    EXPECT_EQ(foto.mundo, 1);
    EXPECT_EQ(foto.vidas, visita->vidas);
    ASSERT_TRUE(foto.jugador);
    EXPECT_EQ(foto.jugador->posicion, jugador().global_position());
    EXPECT_EQ(foto.jugador->velocidad, jugador().velocity());
    EXPECT_EQ(foto.jugador->en_el_suelo, jugador().is_on_floor());
    EXPECT_TRUE(foto.jugador->invulnerable);
    EXPECT_FALSE(foto.jugador->muerto);
    EXPECT_FALSE(foto.jugador->dormido);
    EXPECT_FALSE(foto.jugador->confundido);
    EXPECT_EQ(foto.jugador->espera_rayo, 0.0f);

    ASSERT_EQ(foto.bichos.size(), 1u);
    const rivera::Bicho& bicho = *mundo().bichos[0].get();
    EXPECT_EQ(foto.bichos[0].posicion, bicho.posicion());
    EXPECT_EQ(foto.bichos[0].ancho, bicho.ancho());
    EXPECT_EQ(foto.bichos[0].alto, bicho.alto());
    EXPECT_EQ(foto.bichos[0].despierto, bicho.despierto());
    EXPECT_EQ(foto.bichos_despiertos(), bicho.despierto() ? 1 : 0);

    ASSERT_EQ(foto.jefes.size(), 1u);
    const rivera::Jefe& jefe = *mundo().jefes[0].get();
    EXPECT_EQ(foto.jefes[0].vida, jefe.hp());
    EXPECT_EQ(foto.jefes[0].clase, "teju");
    EXPECT_EQ(foto.bichos[0].clase, "mboimi");
    EXPECT_EQ(foto.meta, Instantanea::Meta::Jefe);
    ASSERT_TRUE(foto.lugar_de_la_meta);
    EXPECT_EQ(*foto.lugar_de_la_meta, jefe.posicion());
    EXPECT_FALSE(foto.portal_abierto);
    EXPECT_FALSE(foto.final_alcanzado);

    // In reading order: the higher one first.
    ASSERT_EQ(foto.tomables.size(), 2u);
    EXPECT_NEAR(foto.tomables[0].x, 11.5f, 0.01f);
    EXPECT_NEAR(foto.tomables[1].x, 9.5f, 0.01f);
    EXPECT_GT(foto.tomables[0].y, foto.tomables[1].y);
    EXPECT_EQ(foto.filas, mundo().grilla.filas());
    EXPECT_EQ(foto.filas[9][44], 'T');
}

TEST_F(Instantaneas, ShowWhatACreatureDidToThePlayerAndHisLightningCooldown) {
    abrir(nivel_poblado());
    asentar();
    jugador().dormido = 0.5;
    jugador().confundido = 1.0;
    jugador().espera_rayo = 0.75;
    Instantanea foto = visita->instantanea();
    ASSERT_TRUE(foto.jugador);
    EXPECT_TRUE(foto.jugador->dormido);
    EXPECT_TRUE(foto.jugador->confundido);
    EXPECT_FLOAT_EQ(foto.jugador->espera_rayo, 0.75f);
    // They run out as he plays: the sleep first, then the cooldown (which
    // does not count down while he sleeps), then the confusion.
    correr(0.5);
    foto = visita->instantanea();
    EXPECT_FALSE(foto.jugador->dormido);
    EXPECT_TRUE(foto.jugador->confundido);
    EXPECT_FLOAT_EQ(foto.jugador->espera_rayo, float(jugador().espera_rayo));
    EXPECT_GT(foto.jugador->espera_rayo, 0.0f);
    correr(1.2);
    foto = visita->instantanea();
    EXPECT_EQ(foto.jugador->espera_rayo, 0.0f);
    EXPECT_FALSE(foto.jugador->confundido);
}

TEST_F(Instantaneas, ATakenAvatiAndAFallenBossLeaveItAndThePortalBecomesTheGoal) {
    abrir(nivel_poblado());
    jugador().set_global_position({9.5f, 2.0f, 0.0f});
    correr(0.2);
    EXPECT_EQ(visita->instantanea().tomables.size(), 1u);
    EXPECT_EQ(visita->instantanea().avati, 1);

    jugador().set_global_position({40.0f, 2.0f, 0.0f});
    mundo().jefes[0].get()->recibir(100);
    correr(2.0);
    const Instantanea foto = visita->instantanea();
    EXPECT_TRUE(foto.jefes.empty());
    EXPECT_EQ(foto.meta, Instantanea::Meta::Portal);
    EXPECT_TRUE(foto.portal_abierto);
    ASSERT_TRUE(foto.lugar_de_la_meta);
    EXPECT_GT(foto.lugar_de_la_meta->x, 30.0f);
}

// A whole riverbank screen of its own, so two runs start alike.
struct Partida : Instantaneas {
    void TestBody() override {}
};

TEST(InstantaneasDeRivera, TakingThemChangesNothingInTheWorldOrItsReplay) {
    Partida sin_mirar, mirando;
    sin_mirar.abrir(nivel_poblado());
    mirando.abrir(nivel_poblado());
    const std::vector<glm::vec3> camino = sin_mirar.jugar(400, false);
    EXPECT_EQ(mirando.jugar(400, true), camino);

    const Instantanea a = sin_mirar.visita->instantanea(), b = mirando.visita->instantanea();
    ASSERT_TRUE(a.jugador && b.jugador);
    EXPECT_EQ(b.jugador->posicion, a.jugador->posicion);
    EXPECT_EQ(b.jugador->velocidad, a.jugador->velocidad);
    EXPECT_EQ(b.avati, a.avati);
    EXPECT_EQ(b.tomables, a.tomables);
    ASSERT_EQ(b.bichos.size(), a.bichos.size());
    for (size_t i = 0; i < a.bichos.size(); ++i) EXPECT_EQ(b.bichos[i].posicion, a.bichos[i].posicion);
    // The run did something to look at: an avatí taken, the critter awake and on its way.
    EXPECT_GE(a.avati, 1);
    ASSERT_EQ(a.bichos.size(), 1u);
    EXPECT_TRUE(a.bichos[0].despierto);
    EXPECT_LT(a.bichos[0].posicion.x, 25.0f);
}

} // namespace
