// An operation a world does not offer is a fault that is heard, not a call
// skipped in silence.
#include "comun/Contexto.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

struct SinNada : comun::Contexto {};

struct ConRayo : comun::Contexto {
    int rayos = 0;
    void caer_rayo(const glm::vec3&) override { ++rayos; }
};

} // namespace

TEST(Contexto, AnOperationTheWorldDoesNotOfferIsLoggedAsAnErrorByName) {
    engine::LogCapture captura;
    SinNada mundo;
    mundo.caer_rayo({1, 2, 3});
    mundo.golpe_arriba({0, 1, 0});
    mundo.perder_vida();  // no visit joined: the journey is not there either
    EXPECT_EQ(mundo.jefes_vivos(), 0);
    for (const char* op : {"caer_rayo", "golpe_arriba", "perder_vida", "jefes_vivos"})
        EXPECT_TRUE(captura.contains(op, engine::LogLevel::Error)) << op;
}

TEST(Contexto, AnOfferedOperationRunsAndLogsNothing) {
    engine::LogCapture captura;
    ConRayo mundo;
    mundo.caer_rayo({0, 0, 0});
    EXPECT_EQ(mundo.rayos, 1);
    EXPECT_TRUE(captura.lines().empty());
}
