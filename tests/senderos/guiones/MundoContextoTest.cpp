// What the trail world answers its actors through their context.
#include "tests/senderos/guiones/MundoFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BurstParticles3D.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Reventable.h"
#include "senderos/guiones/Velandro.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pruebas_sendero;
using senderos::Mundo;

namespace {

// Runs a real world, opened as number 1, through calls its actors make on it and checks what comes
// of them: bumps handed on, dust, taken cells, the respawn point, and effects on the player and
// camera. Panalito records each point it is told of, so a test can count the calls it got. SetUp
// opens the world with its output captured, and rafagas counts dust by type among the root's
// direct children. Tests that call cargar go on using m, so they need the reload to keep the same
// world object.
struct Panalito : engine::Node3D, senderos::Reventable {
    std::vector<glm::vec3> toques;
    void reventar_si_toca(const glm::vec3& punto) override { toques.push_back(punto); }
};

struct MundoContexto : MundoFixture {
    Mundo* m = nullptr;
    void SetUp() override {
        testing::internal::CaptureStdout();
        m = abrir(1);
        testing::internal::GetCapturedStdout();
    }
    int rafagas() const {
        int n = 0;
        for (const auto& hijo : m->raiz->children())
            if (dynamic_cast<engine::BurstParticles3D*>(hijo.get())) ++n;
        return n;
    }
};

} // namespace

TEST_F(MundoContexto, ABumpFromBelowReachesEveryRegisteredBurstableStillStanding) {
    auto* uno = m->raiz->add<Panalito>();
    auto* otro = m->raiz->add<Panalito>();
    m->registrar_reventable(*uno);
    m->registrar_reventable(*otro);
    senderos::Contexto& contexto = *m;
    contexto.golpe_arriba({1, 2, 3});
    ASSERT_EQ(uno->toques.size(), 1u);
    EXPECT_EQ(uno->toques[0], glm::vec3(1, 2, 3));
    EXPECT_EQ(otro->toques.size(), 1u);
    // From here otro points to a destroyed node, so only uno may be checked after the second bump.
    m->raiz->remove_child(otro).reset();  // gone: skipped, and no crash
    contexto.golpe_arriba({0, 1, 0});
    EXPECT_EQ(uno->toques.size(), 2u);
}

TEST_F(MundoContexto, DustIsABurstThatGoesAfterItsTime) {
    const int antes = rafagas();
    m->polvo_en({3, 0.5f, 3});
    EXPECT_EQ(rafagas(), antes + 1);
    arbol->set_paused(true);  // its removal counts through a pause
    // 71 frames of 1/60 s come to about 1.18 s, with the burst still there; two more reach about
    // 1.22 s. The removal must fall in between.
    for (int i = 0; i < 71; ++i) arbol->frame(1.0 / 60);
    EXPECT_EQ(rafagas(), antes + 1);
    arbol->frame(1.0 / 60);
    arbol->frame(1.0 / 60);
    EXPECT_EQ(rafagas(), antes);
}

TEST_F(MundoContexto, TakenCellsOutliveACheckpointReloadButNotAFreshLoad) {
    m->tomar({4, 5});
    m->tomar({-1, -1});  // the "no cell" mark is never taken
    EXPECT_EQ(m->tomados.size(), 1u);
    testing::internal::CaptureStdout();
    // With true the load keeps the taken cells; the plain load below empties them.
    cargar(1, true);
    EXPECT_EQ(m->tomados.size(), 1u);
    cargar(1);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(m->tomados.empty());
}

TEST_F(MundoContexto, AFlagSetsTheRespawnPointAndTheReloadPutsThePlayerThere) {
    m->tocar_banderin({10, 0, 12});
    EXPECT_EQ(visita->reaparicion, glm::vec3(10, 0.2f, 12));
    testing::internal::CaptureStdout();
    cargar(1, true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m->jugador->position(), glm::vec3(10, 0.2f, 12));
}

TEST_F(MundoContexto, StatusEffectsAndShakesReachThePlayerAndTheCamera) {
    engine::LogCapture captura;
    m->confundir(2.0);
    m->dormir(1.5);
    m->sacudir(0.3f);
    EXPECT_DOUBLE_EQ(m->jugador->confundido, 2.0);
    EXPECT_DOUBLE_EQ(m->jugador->dormido, 1.5);
    EXPECT_FLOAT_EQ(m->camara()->sacudida(), 0.3f);
    EXPECT_TRUE(captura.lines().empty());
}
