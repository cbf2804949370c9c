/*
 * Drives the riverbank player through a running scene tree and checks his movement, his deaths and
 * the effects laid on him. Each test builds a level with nivel(), opens it with abrir(), and then
 * presses actions or writes the player's fields directly before stepping the tree by PASO and
 * reading him back through jugador(). Rows count from the top and the two lowest are ground, so
 * row r of a level h rows high spans heights h-1-r to h-r and the ground's top is at 2. A pressed
 * action stays down until it is released, so the order of presses, releases and frames decides
 * what each step sees.
 */
#include "rivera/guiones/Velandro.h"

#include "comun/Acciones.h"
#include "comun/CuerpoVelandro.h"
#include "engine/render/MeshInstance3D.h"
#include "rivera/guiones/Zetas.h"
#include "engine/physics/StaticBody.h"
#include "rivera/guiones/Camara.h"
#include "rivera/guiones/Rayo.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <cmath>

namespace {

using comun::Acciones;
using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;
using rivera::Velandro;

struct VelandroRivera : RiveraFixture {};

TEST_F(VelandroRivera, RunningRightForTwoSecondsKeepsHimOnTheGroundAtTopSpeed) {
    abrir(nivel(80, 12));
    asentar();
    ASSERT_TRUE(jugador().is_on_floor());
    const float x0 = jugador().global_position().x;
    entrada().press_action(Acciones::RIVERA_DERECHA);
    float mas_rapido = 0.0f;
    for (int i = 0; i < 120; ++i) {
        arbol->frame(PASO);
        EXPECT_TRUE(jugador().is_on_floor()) << "frame " << i;
        EXPECT_NEAR(jugador().global_position().y, 2.0f, 0.02f) << "frame " << i;
        // Keeps the peak over the whole run, so the equality below fails both if top speed is
        // missed and if a single frame overshoots it.
        mas_rapido = std::max(mas_rapido, jugador().velocity().x);
    }
    EXPECT_FLOAT_EQ(mas_rapido, Velandro::VEL_MAX_X);
    // Nine units a second, less the few steps it takes to get going.
    EXPECT_GT(jugador().global_position().x - x0, 17.0f);
    EXPECT_LE(jugador().global_position().x - x0, 18.0f + 0.01f);
    EXPECT_EQ(jugador().mirando, 1);
    EXPECT_FLOAT_EQ(jugador().global_position().z, 0.0f);
}

TEST_F(VelandroRivera, WithoutInputTheSpeedShrinksByRoceEverySixtiethOfASecond) {
    abrir(nivel(80, 12));
    asentar();
    entrada().press_action(Acciones::RIVERA_DERECHA);
    correr(0.5);
    entrada().release_action(Acciones::RIVERA_DERECHA);
    // Read after the release but before the next frame, so exactly one step of slowing lies
    // between the two speeds compared.
    const float antes = jugador().velocity().x;
    arbol->frame(PASO);
    EXPECT_NEAR(jugador().velocity().x, antes * Velandro::ROCE, 1e-4f);
}

// A wall three tiles wide and `alto` tiles high stands on the ground from
// column 14; he runs at it and jumps (holding the key) from 11.5.
struct CasoMuro {
    int alto;
    bool pasa;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CasoMuro to be used when a case is printed.
void PrintTo(const CasoMuro& c, std::ostream* os) { *os << c.alto << " tiles"; }

struct SaltoSobreMuro : RiveraFixture, ::testing::WithParamInterface<CasoMuro> {};

TEST_P(SaltoSobreMuro, AJumpClearsUpToFourTilesAndNotFive) {
    const CasoMuro caso = GetParam();
    std::vector<Cambio> muro;
    // In 14 rows the ground takes rows 12 and 13, so the wall grows upward from row 11. With alto
    // 4 it fills rows 11 down to 8 and its top is at height 6, four above his feet.
    for (int k = 0; k < caso.alto; ++k) muro.push_back({14, 14 - 3 - k, "###"});
    abrir(nivel(60, 14, muro));
    asentar();
    entrada().press_action(Acciones::RIVERA_DERECHA);
    bool salto = false;
    for (int i = 0; i < 180; ++i) {
        // Pressed once and left down, which gives the full jump. The flag also lets the test
        // assert that he reached the take-off point at all; otherwise the case of five would pass
        // without a jump.
        if (!salto && jugador().global_position().x >= 11.5f) {
            entrada().press_action(Acciones::RIVERA_SALTAR);
            salto = true;
        }
        arbol->frame(PASO);
    }
    ASSERT_TRUE(salto);
    EXPECT_FALSE(jugador().muerto);
    // The wall covers x from 14 to 17, so 17.5 means he is beyond it and anything under 14 means
    // it stopped him.
    if (caso.pasa) EXPECT_GT(jugador().global_position().x, 17.5f);
    else EXPECT_LT(jugador().global_position().x, 14.0f);
}

INSTANTIATE_TEST_SUITE_P(Rivera, SaltoSobreMuro,
                         ::testing::Values(CasoMuro{2, true}, CasoMuro{4, true}, CasoMuro{5, false}));

TEST_F(VelandroRivera, RunningIntoTheRiverDrownsHimInTheWaterNotBelowTheLevel) {
    // Columns 10 to 15 have no ground: the river shows through.
    abrir(nivel(60, 12, {{10, 10, "......"}, {10, 11, "......"}}));
    asentar();
    const int vidas = visita->vidas;
    entrada().press_action(Acciones::RIVERA_DERECHA);
    // Starts far above any height expected of him, and is overwritten only in the frame in which
    // he dies.
    float al_morir = 100.0f;
    for (int i = 0; i < 120 && !jugador().muerto; ++i) {
        arbol->frame(PASO);
        if (jugador().muerto) al_morir = jugador().global_position().y;
    }
    ASSERT_TRUE(jugador().muerto);
    // The deadly zone reaches up to 1.0; the fall limit is −6.
    EXPECT_LT(al_morir, 1.05f);
    // Separates the two ways to die: a death at the fall limit would leave him far below -1.
    EXPECT_GT(al_morir, -1.0f);
    EXPECT_EQ(visita->vidas, vidas - 1);
}

TEST_F(VelandroRivera, FallingBelowTheLevelKillsWhereNoWaterReaches) {
    // A pit far beyond the level's end, where neither the water nor its zone reaches.
    abrir(nivel(20, 12));
    asentar();
    jugador().set_global_position({60.0f, 0.0f, 0.0f});
    for (int i = 0; i < 120 && !jugador().muerto; ++i) arbol->frame(PASO);
    ASSERT_TRUE(jugador().muerto);
    // Only an upper bound is needed: a death from anything higher up would leave him above it. The
    // half unit is tolerance.
    EXPECT_LT(jugador().global_position().y, Velandro::ALTURA_MORTAL + 0.5f);
}

// A thorn bush hangs in the air at column 10, its tile from height 5 to 6;
// he stands on a ledge under it whose top lies `bajo` below the tile.
struct CasoEspina {
    float bajo;
    bool muere;
};
void PrintTo(const CasoEspina& c, std::ostream* os) { *os << "feet " << c.bajo << " below the thorn"; }

struct EspinaSobreLosPies : RiveraFixture, ::testing::WithParamInterface<CasoEspina> {};

TEST_P(EspinaSobreLosPies, KillsWhenThePointPointThreeAboveHisFeetIsInIt) {
    const CasoEspina caso = GetParam();
    // Row 6 of 12 spans heights 5 to 6.
    rivera::Mundo* m = abrir(nivel(30, 12, {{10, 6, "^"}}));
    asentar();
    // With bajo 0.28 the ledge is at 4.72 and the point 0.3 above his feet is at 5.02, inside the
    // tile. With 0.32 it is at 4.68 and the point at 4.98, just short of it.
    const float tope = 5.0f - caso.bajo;
    auto* repisa = m->raiz->add<engine::StaticBody>("Repisa");
    // The box is 0.4 high and centred 0.2 below tope, so its top face lies exactly at tope.
    repisa->add_box({0.8f, 0.4f, 3.0f}, {10.5f, tope - 0.2f, -1.0f});
    jugador().set_global_position({10.5f, tope + 0.005f, 0.0f});
    jugador().set_velocity(glm::vec3(0.0f));
    float y = 0.0f;
    for (int i = 0; i < 15 && !jugador().muerto; ++i) {
        arbol->frame(PASO);
        // Also taken in the frame in which he dies, so the height check below holds for both
        // cases.
        y = jugador().global_position().y;
    }
    EXPECT_EQ(jugador().muerto, caso.muere);
    // Standing on the ledge, not having fallen or risen into the bush.
    EXPECT_NEAR(y, tope, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Rivera, EspinaSobreLosPies,
                         ::testing::Values(CasoEspina{0.28f, true}, CasoEspina{0.32f, false}));

TEST_F(VelandroRivera, StandingInAThornBushOnTheGroundKills) {
    abrir(nivel(30, 12, {{12, 9, "^"}}));
    asentar();
    entrada().press_action(Acciones::RIVERA_DERECHA);
    for (int i = 0; i < 90 && !jugador().muerto; ++i) arbol->frame(PASO);
    ASSERT_TRUE(jugador().muerto);
    EXPECT_GT(jugador().global_position().x, 11.0f);
    EXPECT_LT(jugador().global_position().x, 13.5f);
}

struct CasoRayo {
    bool a_la_izquierda;
    // Signed offset in x from the player to the bolt, negative when he faces left.
    float delante;
};
void PrintTo(const CasoRayo& c, std::ostream* os) { *os << (c.a_la_izquierda ? "facing left" : "facing right"); }

struct RayoDelante : RiveraFixture, ::testing::WithParamInterface<CasoRayo> {};

TEST_P(RayoDelante, FallsJustAheadOfHimAndWaitsForTheCooldown) {
    rivera::Mundo* m = abrir(nivel(40, 12));
    asentar();
    jugador().set_global_position({20.0f, 2.0f, 0.0f});
    // One frame of input turns him left; the 0.3 s after the release let that small push die away
    // before x is taken as the reference.
    if (GetParam().a_la_izquierda) {
        entrada().press_action(Acciones::RIVERA_IZQUIERDA);
        arbol->frame(PASO);
        entrada().release_action(Acciones::RIVERA_IZQUIERDA);
        correr(0.3);
    }
    const float x = jugador().global_position().x;
    // Counts the bolts still alive under the root. One queued for deletion can still be among the
    // children, so it is left out.
    auto rayos = [&] {
        int n = 0;
        for (const auto& hijo : m->raiz->children())
            if (dynamic_cast<rivera::Rayo*>(hijo.get()) && !hijo->is_queued_for_deletion()) ++n;
        return n;
    };
    entrada().press_action(Acciones::RIVERA_RAYO);
    arbol->frame(PASO);
    entrada().release_action(Acciones::RIVERA_RAYO);
    ASSERT_EQ(rayos(), 1);
    rivera::Rayo* rayo = m->raiz->find_child_of_type<rivera::Rayo>();
    EXPECT_NEAR(rayo->global_position().x, x + GetParam().delante, 0.02f);
    // The full wait remains after the firing frame, so the countdown starts with the step after
    // it.
    EXPECT_NEAR(jugador().espera_rayo, Velandro::ESPERA_RAYO, 1e-6);
    // A second press within the cooldown is dropped; the bolt is gone within 0.3 s.
    correr(0.3);
    entrada().press_action(Acciones::RIVERA_RAYO);
    arbol->frame(PASO);
    entrada().release_action(Acciones::RIVERA_RAYO);
    // Zero covers both claims at once: the first bolt has gone and the second press made none.
    EXPECT_EQ(rayos(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rivera, RayoDelante, ::testing::Values(CasoRayo{false, 0.9f}, CasoRayo{true, -0.9f}));

TEST_F(VelandroRivera, BouncesHigherWhileTheJumpIsHeld) {
    abrir(nivel(40, 12));
    asentar();
    jugador().rebotar();
    EXPECT_NEAR(jugador().velocity().y, 19.34f, 0.01f);
    entrada().press_action(Acciones::RIVERA_SALTAR);
    // No frame runs between the two calls, so 26.67 shows that a bounce replaces the vertical
    // speed instead of adding to the earlier 19.34.
    jugador().rebotar();
    EXPECT_NEAR(jugador().velocity().y, 26.67f, 0.01f);
}

TEST_F(VelandroRivera, TheShieldTakesOneHitNudgingHimTowardTheAttacker) {
    abrir(nivel(40, 12));
    asentar();
    jugador().dar_escudo();
    ASSERT_NE(jugador().aura(), nullptr);
    EXPECT_TRUE(jugador().aura()->visible());
    jugador().recibir_golpe(+1);  // he stands to the attacker's right
    EXPECT_FALSE(jugador().muerto);
    EXPECT_FALSE(jugador().escudo);
    EXPECT_FALSE(jugador().aura()->visible());
    EXPECT_FLOAT_EQ(jugador().velocity().x, -5.0f);
    EXPECT_DOUBLE_EQ(jugador().invulnerable, 1.5);
    jugador().recibir_golpe(-1);
    EXPECT_FALSE(jugador().muerto) << "invulnerable";
    // Cleared by hand instead of waiting out the 1.5 s; with the shield already spent, the next
    // hit kills.
    jugador().invulnerable = 0;
    jugador().recibir_golpe(-1);
    EXPECT_TRUE(jugador().muerto);
}

TEST_F(VelandroRivera, AHitOnlyWakesHimWhenAsleep) {
    abrir(nivel(40, 12));
    asentar();
    jugador().dormido = 2.0;
    correr(0.2);
    ASSERT_NE(jugador().zetas(), nullptr);
    EXPECT_TRUE(jugador().zetas()->visible());
    // He has no shield here: the sleep itself absorbs the hit, and he is left with 0.75 s of
    // invulnerability.
    jugador().recibir_golpe(1);
    EXPECT_FALSE(jugador().muerto);
    EXPECT_DOUBLE_EQ(jugador().dormido, 0.0);
    EXPECT_NEAR(jugador().invulnerable, 45.0 / 60.0, 1e-9);
}

TEST_F(VelandroRivera, TheLassoPullsAtNineTenthsOfTopSpeedAndWinsAgainstHim) {
    abrir(nivel(60, 12));
    asentar();
    jugador().set_global_position({30.0f, 2.0f, 0.0f});
    jugador().lazo = 26.0 / 60.0;
    jugador().lazo_dir = {1.0f, 0.0f, 0.0f};
    arbol->frame(PASO);
    // The pull sets 8.1, nine tenths of 9, and with no input the same step then slows it by the
    // factor 0.78, to about 6.32.
    EXPECT_NEAR(jugador().velocity().x, 8.1f * 0.78f, 0.01f);
    entrada().press_action(Acciones::RIVERA_IZQUIERDA);
    arbol->frame(PASO);
    // Holding left takes 110/60, about 1.83, off a fresh 8.1 and leaves about 6.27. Had the pull
    // not restored the speed first, 6.32 would have dropped to about 4.48.
    EXPECT_NEAR(jugador().velocity().x, 8.1f - 110.0f / 60.0f, 0.01f);
}

TEST_F(VelandroRivera, ConfusedHeRunsTheOtherWayUntilItRunsOut) {
    abrir(nivel(60, 12));
    asentar();
    jugador().set_global_position({30.0f, 2.0f, 0.0f});
    jugador().confundido = 10.0 / 60.0;
    entrada().press_action(Acciones::RIVERA_DERECHA);
    // Nine of the ten confused steps, leaving exactly one for the frame below.
    correr(9.0 / 60.0);
    EXPECT_LT(jugador().velocity().x, 0.0f);
    EXPECT_EQ(jugador().mirando, -1);
    // On the confusion's last step the input is already read the right way.
    arbol->frame(PASO);
    // Only the facing is checked, since a single step need not undo the speed built up to the
    // left.
    EXPECT_EQ(jugador().mirando, 1);
}

TEST_F(VelandroRivera, AHardLandingSquashesTheBody) {
    abrir(nivel(40, 24));  // the entry stands 15 above the ground
    // Stops in the very frame of touchdown, while the squash is still fresh. Calling asentar()
    // first, as the other tests do, could let the landing pass unseen.
    for (int i = 0; i < 120 && !jugador().is_on_floor(); ++i) arbol->frame(PASO);
    ASSERT_TRUE(jugador().is_on_floor());
    EXPECT_LT(jugador().malla()->scale().y, 0.95f);
    correr(0.5);
    EXPECT_NEAR(jugador().malla()->scale().y, 1.0f, 0.01f);
}

} // namespace
