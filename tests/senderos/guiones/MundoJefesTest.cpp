// The trail world with its real bosses and finale: each world's boss as the
// population makes it from the boss table, an Ao Ao splitting until its hit
// points say no more, and world 8's last fall bringing the finale, which a
// reload takes away with the world.
#include "comun/Acciones.h"
#include "comun/Estados.h"
#include "senderos/guiones/Final.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Jefe.h"
#include "senderos/guiones/Portal.h"
#include "senderos/guiones/Velandro.h"
#include "tests/senderos/guiones/MundoFixture.h"

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using senderos::Jefe;

namespace {

struct MundoJefes : pruebas_sendero::MundoFixture {
    senderos::Mundo* m = nullptr;

    void abrir_mundo(int n) {
        testing::internal::CaptureStdout();
        m = abrir(n);
        testing::internal::GetCapturedStdout();
    }
    std::vector<Jefe*> jefes() const {
        std::vector<Jefe*> out;
        for (const auto& r : m->jefes)
            if (auto* j = dynamic_cast<Jefe*>(r.get()); j && !j->muerto()) out.push_back(j);
        return out;
    }
    void pasos(int n) {
        for (int i = 0; i < n; ++i) arbol->frame(1.0 / 60);
    }
    // Enough steps for a boss hit now to take the next one.
    void tras_un_golpe() { pasos(int(Jefe::INVULNERABLE * 60) + 1); }
};

} // namespace

TEST_F(MundoJefes, EachWorldsBossIsMadeFromTheTableAsleepInItsArena) {
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        abrir_mundo(n);
        const senderos::Grilla::Jefe& tabla = senderos::Grilla::JEFES[size_t(n - 1)];
        const std::vector<Jefe*> j = jefes();
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j[0]->clase, tabla.clase);
        EXPECT_EQ(j[0]->hp(), tabla.hp);
        EXPECT_EQ(j[0]->maximo(), tabla.hp);
        EXPECT_EQ(j[0]->nombre, tabla.nombre);
        EXPECT_EQ(j[0]->bajada, tabla.bajada);
        EXPECT_FALSE(j[0]->despierto());
        EXPECT_FALSE(j[0]->visible());
        EXPECT_EQ(j[0]->parent(), m->raiz.get());
        const glm::vec3 centro = senderos::Mundo::centro_de(m->info.jefe);
        EXPECT_FLOAT_EQ(j[0]->global_position().x, centro.x);
        EXPECT_FLOAT_EQ(j[0]->global_position().z, centro.z);
        const auto& a = m->info.arena;
        EXPECT_FLOAT_EQ(j[0]->arena.origen.x, float(a.x0) * senderos::Mundo::CELDA);
        EXPECT_FLOAT_EQ(j[0]->arena.origen.y, float(a.y0) * senderos::Mundo::CELDA);
        // A generated arena is seven cells, 25.2 m, square.
        EXPECT_NEAR(j[0]->arena.tamano.x, 25.2f, 1e-4f);
        EXPECT_NEAR(j[0]->arena.tamano.y, 25.2f, 1e-4f);
        EXPECT_TRUE(j[0]->en_arena(centro));
        EXPECT_FALSE(j[0]->en_arena(m->jugador->global_position()));
    }
}

TEST_F(MundoJefes, AnAoAoSplitsUntilItsHitPointsSayNoMoreAndThePortalWaitsForTheLast) {
    abrir_mundo(6);
    ASSERT_EQ(jefes().size(), 1u);
    Jefe* aoao = jefes()[0];
    ASSERT_EQ(aoao->clase, "aoao");
    ASSERT_EQ(aoao->hp(), 3);
    aoao->mostrarse_despierto();
    pasos(1);

    // The first hit: two of 2.
    aoao->recibir(1);
    std::vector<Jefe*> j = jefes();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]->hp(), 2);
    EXPECT_EQ(j[1]->hp(), 2);
    EXPECT_TRUE(j[1]->menor);
    EXPECT_TRUE(j[1]->despierto());

    // Hit every one that stands, round after round, until none does.
    size_t mas = 0;
    int golpes = 1;
    for (int ronda = 0; ronda < 10 && !jefes().empty(); ++ronda) {
        tras_un_golpe();
        for (Jefe* uno : jefes()) {
            uno->recibir(1);
            ++golpes;
            mas = std::max(mas, jefes().size());
            EXPECT_LE(m->jefes_vivos(), Jefe::MAX_AOAO);
        }
        EXPECT_EQ(m->raiz->find_child_of_type<senderos::Portal>(), nullptr);
    }
    EXPECT_TRUE(jefes().empty());
    EXPECT_EQ(mas, size_t(Jefe::MAX_AOAO));
    // 3 → 2 + 2 → 1 + 2 + 1 → 1 + 1 + 1 + 1, then four killing hits.
    EXPECT_EQ(golpes, 7);
    pasos(30);
    EXPECT_NE(m->raiz->find_child_of_type<senderos::Portal>(), nullptr);
}

TEST_F(MundoJefes, WorldEightsLastFallBringsTheFinaleWithTheMusicOffAndAReloadTakesItAway) {
    abrir_mundo(8);
    Jefe* tau = jefes().at(0);
    ASSERT_EQ(tau->clase, "tau");
    tau->mostrarse_despierto();
    pasos(1);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 6; ++i) {
        tau->recibir(1);
        if (i < 5) tras_un_golpe();
    }
    EXPECT_TRUE(jefes().empty());
    pasos(23);
    EXPECT_EQ(m->raiz->find_child_of_type<senderos::Final>(), nullptr);  // 0.4 s after the fall
    pasos(2);
    const std::string salida = testing::internal::GetCapturedStdout();
    const auto* final = m->raiz->find_child_of_type<senderos::Final>();
    ASSERT_NE(final, nullptr);
    ASSERT_TRUE(m->lugar_del_final.has_value());
    EXPECT_EQ(final->global_position(), *m->lugar_del_final);
    EXPECT_EQ(final->jugador.get(), m->jugador.get());
    EXPECT_FALSE(musica->encendida);
    EXPECT_NE(salida.find("Final: Kerana y Arasy"), std::string::npos);
    EXPECT_EQ(m->raiz->find_child_of_type<senderos::Portal>(), nullptr);
    EXPECT_EQ(hud()->mensaje(), "KERANA");

    // A checkpoint reload (a life lost in the ending) brings the boss back instead.
    testing::internal::CaptureStdout();
    cargar(8, true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m->raiz->find_child_of_type<senderos::Final>(), nullptr);
    ASSERT_EQ(jefes().size(), 1u);
    EXPECT_EQ(jefes()[0]->hp(), 6);
}

TEST_F(MundoJefes, AfterHisLightningHitsABossItsReturnHitNeverLandsBeforeHeCanStrikeAgain) {
    // The Teju Jagua kept against him, its fire held back; his lightning hits
    // it. Then he waits (it hits him the very step his lightning is back,
    // not one before), or strikes as soon as he can (his strike comes first
    // and it cannot touch him).
    for (bool responde : {false, true}) {
        SCOPED_TRACE(responde ? "strikes back at once" : "waits");
        abrir_mundo(1);
        Jefe* jefe = jefes()[0];
        senderos::Velandro* j = m->jugador.get();
        jefe->mostrarse_despierto();
        j->invulnerable = 1e6;  // until the strike
        auto contra = [&] {
            jefe->ct = 100;
            j->empuje = 0;
            j->set_position(jefe->global_position() + glm::vec3(0.0f, 0.0f, jefe->ancho() / 2 + 0.3f));
            j->set_velocity(glm::vec3(0.0f));
        };
        auto paso = [&](bool rayo) {
            contra();
            if (rayo) arbol->input().press_action(comun::Acciones::RAYO);
            pasos(1);
            arbol->input().release_action(comun::Acciones::RAYO);
        };
        for (int i = 0; i < int(Jefe::NACER * 60) + 5; ++i) paso(false);  // born
        const int hp = jefe->hp();
        j->invulnerable = 0;
        paso(true);
        ASSERT_EQ(jefe->hp(), hp - 1);
        ASSERT_GT(j->invulnerable, 0.0);
        // Whether his lightning was back, step by step from the strike.
        std::vector<bool> de_vuelta;
        int herido = -1, otra = -1;
        for (int n = 1; n <= 200 && herido < 0 && otra < 0; ++n) {
            paso(responde);
            de_vuelta.push_back(!comun::Estados::queda(j->espera_rayo));
            if (j->muerto) herido = n;
            if (jefe->hp() < hp - 1) otra = n;
        }
        if (responde) {
            EXPECT_EQ(herido, -1);
            EXPECT_GT(otra, 0) << "his second strike landed";
        } else {
            ASSERT_GT(herido, 1);
            EXPECT_TRUE(de_vuelta[size_t(herido - 1)]) << "hit before his lightning was back";
            EXPECT_FALSE(de_vuelta[size_t(herido - 2)]) << "hit only from the step it is back";
        }
    }
}
