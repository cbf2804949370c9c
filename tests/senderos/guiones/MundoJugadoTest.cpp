// Scripted play in a small hand-made trail world given through the trail
// data file: a lane running south from the entrance with an avatí, a
// sprout, a honeycomb, a fallen branch and a flag, and an arena at its end.
#include "tests/senderos/guiones/MundoFixture.h"
#include "tests/senderos/guiones/CriaturasDePrueba.h"

#include "comun/Instantanea.h"
#include "comun/Visita.h"
#include "engine/physics/PhysicsWorld.h"
#include "senderos/guiones/Bandera.h"
#include "senderos/guiones/Bloque.h"
#include "senderos/guiones/Camara.h"
#include "engine/physics/CameraBoom.h"
#include "senderos/guiones/Portal.h"
#include "senderos/guiones/Proyectil.h"
#include "senderos/guiones/Rama.h"
#include "senderos/guiones/Takuru.h"
#include "senderos/guiones/Tomable.h"
#include "senderos/guiones/Velandro.h"

#include <gtest/gtest.h>

using namespace pruebas_sendero;
using senderos::Celda;
using senderos::Mundo;

namespace {

// The trees in these tests are stepped by hand at a fixed sixtieth of a second, so every wait
// below is a whole number of frames and does not depend on the real clock.
constexpr double DT = 1.0 / 60.0;

// Rows run north to south and a cell is written (column, row), both counted from 0: the avatí "o"
// is at (2, 2), the sprout "!" at (2, 3), the honeycomb "?" at (2, 4), the branch "r" at (2, 6)
// and the flag "C" at (2, 8). The arena's numbers are its corner cells, both included: columns 1
// to 3 of rows 10 to 12. The tests name these cells directly, so moving a letter here means
// changing them too.
constexpr const char* CARRIL = R"({"mundos": [{"mundo": 1, "espina": 9, "entrada": [2, 1], "arena": [1, 10, 3, 12],
  "filas": ["#####", "##E##", "##o##", "##!##", "##?##", "##.##", "##r##", "##.##", "##C##", "##.##",
            "#...#", "#...#", "#...#", "#####"]}]})";

struct MundoJugado : MundoFixture {
    Mundo* m = nullptr;
    void SetUp() override {
        // The trail data has to be on disk before the world opens, because the world loads within
        // `abrir`.
        escribir_datos(CARRIL);
        testing::internal::CaptureStdout();
        m = abrir(1);
        testing::internal::GetCapturedStdout();
        // Fourteen rows show that the map above was the one loaded; without it the cell numbers in
        // the tests would mean nothing.
        ASSERT_EQ(m->filas.size(), 14u);
    }
    // This runs even when a failed ASSERT leaves a test early, with a key still held down.
    void TearDown() override { arbol->input().release_all(); }
    // Read from the world on each call, since a reload may put another player in it.
    senderos::Velandro* j() const { return m->jugador.get(); }
    void esperar(double segundos) {
        // Adding 0.5 before the cut rounds to the nearest frame, so a product that lands just
        // under a whole number loses none: 0.45 s gives 27 frames.
        for (int i = 0; i < int(segundos * 60 + 0.5); ++i) arbol->frame(DT);
    }
    // The player stands on that cell's floor.
    void poner_en(Celda c, glm::vec3 desvio = glm::vec3(0.0f)) {
        // He is set 5 cm above the floor with his speed cleared, then six frames let him land and
        // let whatever stands in that cell act on him. Those 0.1 s count towards any timing a test
        // measures afterwards.
        j()->set_position(Mundo::centro_de(c) + glm::vec3(0.0f, 0.05f, 0.0f) + desvio);
        j()->set_velocity(glm::vec3(0.0f));
        esperar(0.1);
    }
    senderos::Bloque* panal() const {
        // A burst honeycomb can still be among the children while it waits for deletion, so one
        // already queued counts as gone.
        for (const auto& hijo : m->raiz->children())
            if (auto* b = dynamic_cast<senderos::Bloque*>(hijo.get()); b && b->tipo == "eira" && !b->is_queued_for_deletion())
                return b;
        return nullptr;
    }
    // Gives the first child of that type in child order, or null when there is none left that is
    // not queued for deletion.
    template <class T>
    T* el_primero() const {
        for (const auto& hijo : m->raiz->children())
            if (auto* t = dynamic_cast<T*>(hijo.get()); t && !hijo->is_queued_for_deletion()) return t;
        return nullptr;
    }
    void recargar(bool desde_bandera) {
        testing::internal::CaptureStdout();
        cargar(1, desde_bandera);
        testing::internal::GetCapturedStdout();
    }
};

} // namespace

TEST_F(MundoJugado, TheWorldIsPopulatedFromItsCells) {
    EXPECT_NE(el_primero<senderos::Tomable>(), nullptr);
    EXPECT_NE(panal(), nullptr);
    EXPECT_NE(el_primero<senderos::Rama>(), nullptr);
    ASSERT_NE(el_primero<senderos::Bandera>(), nullptr);
    EXPECT_EQ(Mundo::celda_de(el_primero<senderos::Bandera>()->position()), Celda(2, 8));
}

TEST_F(MundoJugado, TheSnapshotShowsThePlayerTheGoalAndTheCellsAsTheWorldHasThem) {
    // Standing off the cell's centre makes the position check tell his real place from the centre
    // of his cell.
    poner_en({2, 5}, glm::vec3(0.2f, 0.0f, 0.1f));
    const comun::Instantanea foto = visita->instantanea();
    EXPECT_EQ(foto.modo, "sendero");
    EXPECT_EQ(foto.filas, m->filas);
    EXPECT_EQ(foto.celda, Mundo::CELDA);
    ASSERT_TRUE(foto.jugador);
    EXPECT_EQ(foto.jugador->posicion, j()->global_position());
    EXPECT_EQ(foto.jugador->en_el_suelo, j()->is_on_floor());
    glm::vec3 adelante, derecha;
    j()->direcciones(adelante, derecha);
    EXPECT_EQ(foto.jugador->adelante, adelante);
    EXPECT_EQ(foto.jugador->derecha, derecha);
    // No boss in play here: the goal is where the boss would stand.
    EXPECT_TRUE(foto.jefes.empty());
    EXPECT_EQ(foto.meta, comun::Instantanea::Meta::Jefe);
    ASSERT_TRUE(foto.lugar_de_la_meta);
    EXPECT_EQ(Mundo::celda_de(*foto.lugar_de_la_meta), m->info.jefe);
    // The avatí of cell (2, 2), not yet taken.
    ASSERT_EQ(foto.tomables.size(), 1u);
    EXPECT_EQ(Mundo::celda_de(foto.tomables[0]), Celda(2, 2));
}

TEST_F(MundoJugado, TheSnapshotShowsWhatHoldsThePlayerBack) {
    poner_en({2, 5});
    comun::Instantanea foto = visita->instantanea();
    ASSERT_TRUE(foto.jugador);
    EXPECT_EQ(foto.jugador->espera_rayo, 0.0f);
    EXPECT_FALSE(foto.jugador->confundido);
    EXPECT_FALSE(foto.jugador->enlazado);
    // A lightning cooldown, a confusion and a lasso's pull, as bosses leave them.
    j()->espera_rayo = 0.5;
    j()->confundido = 1.0;
    j()->lazo = 0.3;
    // The earlier snapshot does not follow the player, so a new one is needed. The lightning wait
    // comes through as its number, the other two as plain yes or no.
    foto = visita->instantanea();
    EXPECT_FLOAT_EQ(foto.jugador->espera_rayo, 0.5f);
    EXPECT_TRUE(foto.jugador->confundido);
    EXPECT_TRUE(foto.jugador->enlazado);
    EXPECT_FALSE(foto.final_alcanzado);
    EXPECT_FALSE(foto.final_terminado);
}

TEST_F(MundoJugado, AnAvatiTakenStaysTakenAfterACheckpointReloadButNotAfterAFreshLoad) {
    visita->avati = 0;
    arbol->input().press_action("adelante");
    esperar(1.0);
    arbol->input().release_action("adelante");
    EXPECT_EQ(visita->avati, 1);
    EXPECT_EQ(el_primero<senderos::Tomable>(), nullptr);
    EXPECT_TRUE(m->tomados.contains({2, 2}));
    // The sprout on the next cell grew as he came and gave him its shield.
    EXPECT_TRUE(j()->escudo);
    EXPECT_TRUE(m->tomados.contains({2, 3}));
    // The two reloads run in this order because the fresh one brings the avatí back, after which
    // the checkpoint case could no longer be checked.
    recargar(true);
    EXPECT_EQ(el_primero<senderos::Tomable>(), nullptr);
    recargar(false);
    EXPECT_NE(el_primero<senderos::Tomable>(), nullptr);
}

TEST_F(MundoJugado, AJumpUnderTheLastHoneycombBurstsItForThreeAvatiAndALife) {
    visita->vidas = 2;
    visita->avati = 0;
    // He stands in the honeycomb's own cell, so a jump straight up meets it from below. It is the
    // only one on the map and therefore also the last, which is what earns the life: 2 becomes 3.
    poner_en({2, 4});
    ASSERT_NE(panal(), nullptr);
    arbol->input().press_action("saltar");
    esperar(0.3);
    arbol->input().release_action("saltar");
    EXPECT_EQ(panal(), nullptr);
    EXPECT_EQ(visita->avati, 3);
    EXPECT_EQ(visita->vidas, 3);
    EXPECT_EQ(visita->hud()->mensaje(), "¡Una vida más!");
}

TEST_F(MundoJugado, TheBranchBlocksWalkingAndAJumpClearsIt) {
    // South is +z, so walking forward raises his z and "before the branch" means a smaller one.
    const float rama_z = Mundo::centro_de({2, 6}).z;
    poner_en({2, 5});
    arbol->input().press_action("adelante");
    esperar(1.0);
    EXPECT_LT(j()->global_position().z, rama_z);  // stopped against it
    // Forward stays held through the jump; without it he would come down on the same side.
    arbol->input().press_action("saltar");
    esperar(0.8);
    arbol->input().release_action("saltar");
    esperar(0.4);
    EXPECT_GT(j()->global_position().z, rama_z + 1.0f);  // over it and beyond
}

TEST_F(MundoJugado, AFlagLightsWithinItsReachAndBecomesTheRespawnPoint) {
    auto* bandera = el_primero<senderos::Bandera>();
    ASSERT_NE(bandera, nullptr);
    const glm::vec3 base = bandera->global_position();
    // The two places bracket the flag's reach: 2.7 m north of its cell's centre leaves it dark,
    // 2.5 m lights it. The far one goes first, since a flag already lit could not show that a
    // distance is too great.
    poner_en({2, 8}, {0.0f, 0.0f, -2.7f});
    EXPECT_FALSE(bandera->encendida);
    poner_en({2, 8}, {0.0f, 0.0f, -2.5f});
    EXPECT_TRUE(bandera->encendida);
    // Beside the pole: ahead of it down the lane (south, +z) and to its west.
    const glm::vec3 junto = base + glm::vec3(-Mundo::AL_LADO_DE_LA_BANDERA, 0.2f, Mundo::ADELANTE_DE_LA_BANDERA);
    EXPECT_EQ(visita->reaparicion, junto);
    recargar(true);
    // Checked straight after the reload, without further waiting, because the point lies 0.2 m
    // above the flag's base and a drop to the floor would exceed the tolerance.
    EXPECT_NEAR(glm::distance(j()->global_position(), junto), 0.0f, 0.05f);
}

TEST_F(MundoJugado, BackAtTheFlagHeStandsClearOfThePoleFacingDownTheTrailWithTheCameraBehindHim) {
    // The respawn point is set by hand with the world's own rule, so this test does not depend on
    // the flag being lit.
    visita->reaparicion = m->reaparicion_junto_a(el_primero<senderos::Bandera>()->global_position());
    recargar(true);
    const glm::vec3 pole = el_primero<senderos::Bandera>()->global_position();
    esperar(1.0);
    const glm::vec3 p = j()->global_position();
    // Only x and z are measured, so height cannot make up for standing too near the pole.
    EXPECT_GT(glm::length(glm::vec2(p.x - pole.x, p.z - pole.z)), 1.0f);
    senderos::Camara* c = m->camara();
    ASSERT_NE(c, nullptr);
    // The camera stands north of him, up the lane he came down, with room, and sees all of him.
    const glm::vec3 camara = c->global_position();
    EXPECT_LT(camara.z, p.z - 2.5f);
    EXPECT_NEAR(camara.x, p.x, 0.5f);
    EXPECT_GE(c->brazo->current_length(), 3.0f);
    EXPECT_FLOAT_EQ(c->opacidad_cuerpo(), 1.0f);
}

TEST_F(MundoJugado, ThePortalOfTheLastBossCarriesThePlayerOnWithALifeBack) {
    visita->vidas = 2;
    auto* jefe = m->raiz->add<JefeDoble>(m, m->jugador);
    // The hit points go to zero before the fall is reported, so that no living boss remains to
    // hold the portal back.
    jefe->vida = 0;  // it has fallen
    jefe->set_position(Mundo::centro_de({2, 11}));
    m->agregar_jefe(engine::ref_as<comun::VistaDeJefe>(*jefe));
    m->jefe_cayo(*jefe);
    esperar(0.45);
    auto* portal = el_primero<senderos::Portal>();
    ASSERT_NE(portal, nullptr);
    esperar(1.4);  // grown and open
    ASSERT_TRUE(portal->abierto);
    poner_en({2, 11});
    EXPECT_EQ(visita->vidas, 3);
    // With the 0.1 s of `poner_en` this makes 0.85 s in the portal, still in world 1; the next
    // 0.15 s reach 1.0 s and world 2. The life is given earlier, as soon as he is in.
    esperar(0.75);
    EXPECT_EQ(m->mundo, 1);
    esperar(0.15);
    EXPECT_EQ(m->mundo, 2);
    EXPECT_EQ(visita->mundo, 2);
}

TEST_F(MundoJugado, ATermiteMoundHitsOnceWhereItRisesAndNeverOnAWall) {
    poner_en({2, 5});
    // The shield makes the hits countable: the first takes it, and a second would kill him.
    j()->dar_escudo();
    m->levantar_takuru(j()->global_position());
    auto* takuru = el_primero<senderos::Takuru>();
    ASSERT_NE(takuru, nullptr);
    esperar(0.6);
    EXPECT_FALSE(j()->escudo);  // the hit took the shield...
    EXPECT_FALSE(j()->muerto);  // ...once
    // No frame runs between the two counts, so only these calls could change the number of
    // children.
    const int antes = int(m->raiz->child_count());
    m->levantar_takuru(Mundo::centro_de({0, 3}));  // a wall
    m->levantar_takuru(Mundo::centro_de({-3, 3}));  // outside the grid
    EXPECT_EQ(int(m->raiz->child_count()), antes);
}

TEST_F(MundoJugado, AProjectileHurtsOnContactAndOneThatMissesGoesAfterFourSeconds) {
    poner_en({2, 5});
    j()->dar_escudo();  // he lives through the hit, so the world stays for the 4 s
    // The world's root owns the projectile once it is added. The returned reference turns false
    // when the projectile is freed, so the test can ask about it afterwards without touching a
    // dead pointer.
    auto lanzar = [&](glm::vec3 desde, glm::vec3 vel) {
        auto nuevo = std::make_unique<senderos::Proyectil>();
        nuevo->set_position(desde);
        auto* p = static_cast<senderos::Proyectil*>(m->raiz->add_child(std::move(nuevo)));
        p->vel = vel;
        p->jugador = m->jugador;
        return engine::Ref<engine::Node>(p);
    };
    // This one starts 5 m up in the arena and flies south, away from him, so it cannot touch him.
    engine::Ref<engine::Node> fallido = lanzar(Mundo::centro_de({2, 12}) + glm::vec3(0, 5, 0), {0, 0, 1});
    // From 3 m away at 6 m/s it reaches him in about half a second, well within the first wait.
    engine::Ref<engine::Node> certero = lanzar(j()->global_position() + glm::vec3(0, 0.8f, 3.0f), {0, 0, -6});
    esperar(1.0);
    EXPECT_FALSE(certero);
    EXPECT_FALSE(j()->escudo);
    EXPECT_TRUE(fallido);
    // The waits add up to 3.9 s, when the missed projectile must still exist, and then to 4.1 s,
    // when it must be gone.
    esperar(2.9);
    EXPECT_TRUE(fallido);
    esperar(0.2);
    EXPECT_FALSE(fallido);
}
