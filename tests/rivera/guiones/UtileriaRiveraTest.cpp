// The riverbank's props in the real world on hand-made levels: pennants,
// blocks, pickups, the portal, termite mounds and boss shots.
#include "comun/Congelador.h"
#include "comun/Hud.h"
#include "engine/render/Material.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "rivera/guiones/Banderin.h"
#include "rivera/guiones/Bloque.h"
#include "rivera/guiones/Portal.h"
#include "rivera/guiones/Proyectil.h"
#include "rivera/guiones/Soporte.h"
#include "rivera/guiones/Takuru.h"
#include "rivera/guiones/Tomable.h"
#include "tests/rivera/guiones/RiveraFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using glm::vec3;
using pruebas_rivera::Cambio;
using pruebas_rivera::nivel;
using pruebas_rivera::RiveraFixture;

// Tests reach the props through the world root's direct children. The pointers they get are plain
// ones the tree owns, so one kept across a frame may point at a prop that has since been freed.
struct Utileria : RiveraFixture {
    // The result follows the order of the root's children, which the one-bump test relies on. A
    // prop already queued for deletion counts as gone, even while it is still a child.
    template <class T>
    std::vector<T*> todos() {
        std::vector<T*> hallados;
        for (const auto& n : mundo().raiz->children())
            if (auto* t = dynamic_cast<T*>(n.get()); t && !t->is_queued_for_deletion()) hallados.push_back(t);
        return hallados;
    }
    // Gives null when no such prop stands, so callers can check both that a prop appeared and that
    // none did.
    template <class T>
    T* primero() {
        std::vector<T*> t = todos<T>();
        return t.empty() ? nullptr : t.front();
    }
    // Puts the player there and runs one frame (he falls a hair meanwhile).
    void poner_jugador(const vec3& p) {
        jugador().set_global_position(p);
        // Speed left over from an earlier fall would carry him further in the coming frame. The
        // reach tests allow for less than 0.03 of falling, which holds only from rest.
        jugador().set_velocity(vec3(0.0f));
        arbol->frame(PASO);
    }
    comun::Congelador& congelador() { return *comun::Servicios::congelador(*arbol->current_screen()); }
};

// ---------------------------------------------------------------- pennant

struct CasoBanderin {
    // Offset of his feet from the pennant's origin.
    float dx, dy;
    bool prende;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoBanderin& c, std::ostream* os) { *os << "dx " << c.dx << " dy " << c.dy; }

struct AlcanceDelBanderin : Utileria, ::testing::WithParamInterface<CasoBanderin> {};

TEST_P(AlcanceDelBanderin, LightsWithinPointNineAcrossAtAnyHeightUpToTwoPointTwo) {
    // The pennant's origin at (20.5, 6.5), in the air.
    abrir(nivel(40, 12, {{20, 5, "C"}}));
    // He lands first and waits out any hit-stop, so that the single frame in poner_jugador runs
    // unfrozen.
    asentar();
    rivera::Banderin* b = primero<rivera::Banderin>();
    ASSERT_NE(b, nullptr);
    // One frame of falling from rest moves him less than 0.03.
    poner_jugador({20.5f + GetParam().dx, 6.5f + GetParam().dy + 0.03f, 0.0f});
    EXPECT_EQ(b->prendido, GetParam().prende);
}

// The cases stand 0.02 either side of 0.9 and 0.05 either side of 2.2. The height needs the wider
// margin because the 0.03 added above may not be used up by the fall: 2.15 can be as much as 2.18,
// still inside, and -2.25 as little as -2.22, still outside.
INSTANTIATE_TEST_SUITE_P(Rivera, AlcanceDelBanderin,
                         ::testing::Values(CasoBanderin{0.88f, 0.0f, true}, CasoBanderin{0.92f, 0.0f, false},
                                           CasoBanderin{-0.88f, 0.0f, true}, CasoBanderin{-0.92f, 0.0f, false},
                                           CasoBanderin{0.0f, 2.15f, true}, CasoBanderin{0.0f, 2.25f, false},
                                           CasoBanderin{0.0f, -2.15f, true}, CasoBanderin{0.0f, -2.25f, false}));

TEST_F(Utileria, APennantLightsOnceTealAndSwellsAndMovesTheCheckpoint) {
    // Rows count from the top, so in a level 12 high row 9 spans heights 2 to 3, right on the
    // bank, whose top is at 2. The pennant's cell has its centre at (20.5, 2.5).
    abrir(nivel(40, 12, {{20, 9, "C"}}));
    asentar();
    rivera::Banderin* b = primero<rivera::Banderin>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(glm::vec3(b->material_tela()->color), rivera::Banderin::APAGADO);
    EXPECT_FLOAT_EQ(b->luz()->energy, 0.0f);
    poner_jugador({20.5f, 2.0f, 0.0f});
    ASSERT_TRUE(b->prendido);
    EXPECT_EQ(glm::vec3(b->material_tela()->color), rivera::Banderin::PRENDIDO);
    EXPECT_EQ(b->material_tela()->emission, rivera::Banderin::PRENDIDO);
    EXPECT_FLOAT_EQ(b->material_tela()->emission_energy, 1.2f);
    // The limit behind him lies one tile back from the pennant, 20.5 - 1. The respawn point below
    // keeps its x and sits 0.6 over the ground.
    EXPECT_FLOAT_EQ(mundo().tope_atras, 19.5f);
    EXPECT_EQ(visita->reaparicion, vec3(20.5f, 2.6f, 0.0f));
    EXPECT_EQ(visita->hud()->mensaje(), "Descanso");
    EXPECT_EQ(visita->hud()->bajada(), "Desde acá se sigue nomás");

    // The cloth swells to 1.35 in 0.12 s and settles back in 0.18 s.
    float mayor = 0.0f;
    // Twenty frames are 0.33 s, enough for the whole 0.30 s of swelling and settling. The peak
    // comes 7.2 frames in, between two frames, hence the tolerance on the largest value seen.
    for (int i = 0; i < 20; ++i) {
        arbol->frame(PASO);
        mayor = std::max(mayor, b->escala_tela());
    }
    EXPECT_NEAR(mayor, 1.35f, 0.02f);
    EXPECT_FLOAT_EQ(b->escala_tela(), 1.0f);
    EXPECT_GT(b->luz()->energy, 1.6f);
}

TEST_F(Utileria, ADeadPlayerLightsNoPennant) {
    abrir(nivel(40, 12, {{20, 9, "C"}}));
    asentar();
    // He has to be dead before he is moved, because poner_jugador runs a frame and a living player
    // would light the pennant in it.
    jugador().morir();
    poner_jugador({20.5f, 2.0f, 0.0f});
    EXPECT_FALSE(primero<rivera::Banderin>()->prendido);
}

// ---------------------------------------------------------------- blocks

TEST_F(Utileria, AJumpUnderAHoneycombBurstsItForThreeAvatiAndLeavesItsLog) {
    // The honeycomb in row 6 (heights 5 to 6), three over the ground.
    abrir(nivel(40, 12, {{12, 6, "?"}}));
    asentar();
    // Column 12 has its middle at 12.5, so he stands straight under the honeycomb, whose underside
    // is at 5.
    poner_jugador({12.5f, 2.0f, 0.0f});
    asentar();
    const int antes = visita->avati;
    // The button stays down through the whole half second, so the jump is not cut short before his
    // head reaches the block.
    entrada().press_action("rivera_saltar");
    correr(0.5);
    entrada().release_action("rivera_saltar");
    EXPECT_TRUE(todos<rivera::Bloque>().empty());
    EXPECT_EQ(visita->avati, antes + 3);
    // The key is the column and the row from the top, as in the level's text, and not a world
    // position.
    EXPECT_TRUE(mundo().tomados.contains("12,6"));
    ASSERT_EQ(todos<rivera::Soporte>().size(), 1u);
    EXPECT_EQ(todos<rivera::Soporte>()[0]->position(), vec3(12.5f, 5.5f, -0.5f));
    // The cell still counts as solid once the block has burst, so what stood on it or bumps it
    // meets the log instead.
    EXPECT_TRUE(mundo().hay_solido(12.5f, 5.5f));
}

struct CasoGolpe {
    // Where the bump lands, measured from the block's centre: dx across, and debajo downward, so a
    // negative debajo is a bump above the centre.
    float dx, debajo;
    bool revienta;
};
void PrintTo(const CasoGolpe& c, std::ostream* os) { *os << "dx " << c.dx << " below " << c.debajo; }

struct GolpeDesdeAbajo : Utileria, ::testing::WithParamInterface<CasoGolpe> {};

TEST_P(GolpeDesdeAbajo, BurstsTheBlockWithinPointEightAcrossAndOnePointSixBelow) {
    abrir(nivel(40, 12, {{12, 6, "!"}}));
    rivera::Bloque* b = primero<rivera::Bloque>();
    ASSERT_NE(b, nullptr);
    // The bump is given straight to the world, with no jump and no frame run, so the block is
    // still there to be asked whether it was spent.
    mundo().golpe_arriba({12.5f + GetParam().dx, 5.5f - GetParam().debajo, 0.0f});
    EXPECT_EQ(b->gastado, GetParam().revienta);
}

// The last pair shows that the bump has to come from below: 0.01 under the centre bursts the
// block, 0.01 over it does not.
INSTANTIATE_TEST_SUITE_P(Rivera, GolpeDesdeAbajo,
                         ::testing::Values(CasoGolpe{0.79f, 1.5f, true}, CasoGolpe{-0.79f, 1.5f, true},
                                           CasoGolpe{0.8f, 1.5f, false}, CasoGolpe{-0.81f, 1.5f, false},
                                           CasoGolpe{0.0f, 1.59f, true}, CasoGolpe{0.0f, 1.61f, false},
                                           CasoGolpe{0.0f, 0.01f, true}, CasoGolpe{0.0f, -0.01f, false}));

TEST_F(Utileria, OneBumpBurstsOneBlockTheFirstInOrder) {
    abrir(nivel(40, 12, {{12, 6, "!?"}}));
    const std::vector<rivera::Bloque*> b = todos<rivera::Bloque>();
    ASSERT_EQ(b.size(), 2u);
    // The blocks have their centres at 12.5 and 13.5, so x = 13 is 0.5 from both and 1.5 below
    // both. Either could burst, and the order among the root's children decides.
    mundo().golpe_arriba({13.0f, 4.0f, 0.0f});
    EXPECT_TRUE(b[0]->gastado);
    EXPECT_FALSE(b[1]->gastado);
}

TEST_F(Utileria, ALeafBushGivesTheShieldAndBurstsAlsoWhenHeHasItAlready) {
    // The bushes are eight columns apart, far beyond the 0.8 a bump reaches across, so each bump
    // below concerns one bush alone.
    abrir(nivel(40, 12, {{12, 6, "!"}, {20, 6, "!"}}));
    asentar();
    std::vector<rivera::Bloque*> b = todos<rivera::Bloque>();
    ASSERT_EQ(b.size(), 2u);
    const int avati = visita->avati;
    mundo().golpe_arriba({12.5f, 4.0f, 0.0f});
    EXPECT_TRUE(jugador().escudo);
    EXPECT_TRUE(b[0]->gastado);
    mundo().golpe_arriba({20.5f, 4.0f, 0.0f});
    EXPECT_TRUE(b[1]->gastado);
    EXPECT_TRUE(jugador().escudo);
    EXPECT_EQ(visita->avati, avati) << "leaves pay nothing";
    arbol->frame(PASO);
    EXPECT_TRUE(todos<rivera::Bloque>().empty());
    EXPECT_EQ(todos<rivera::Soporte>().size(), 2u);
}

TEST_F(Utileria, BlocksBobOutOfStepOnlyWhileThereIsAPlayer) {
    abrir(nivel(40, 12, {{12, 6, "?"}}));
    rivera::Bloque* b = primero<rivera::Bloque>();
    // Read before any further frame: the world loads at the end of the frame that abrir runs, so
    // the clock still holds its starting value, 12.5 × 0.8 = 10.
    const double inicio = b->reloj();
    EXPECT_DOUBLE_EQ(inicio, 12.5 * 0.8) << "it starts from x × 0.8";
    correr(0.5);
    const double t = b->reloj();
    EXPECT_NEAR(t, inicio + 0.5, 1e-9);
    // The height is worked out from the block's own clock. At about 10.5 that is sin(21) × 0.06,
    // some 0.05 above its rest.
    EXPECT_NEAR(b->cuerpo()->position().y, std::sin(2.0 * t) * 0.06, 1e-5);
    // The player is only queued here and leaves during the next frame, so the block's clock still
    // advances once. The other eleven of the twelve frames add nothing.
    jugador().queue_free();
    correr(0.2);
    EXPECT_NEAR(b->reloj(), t + PASO, 1e-9) << "still for all but the frame the player left in";
}

// ---------------------------------------------------------------- pickups

TEST_F(Utileria, TheLivingPlayerTakesAnAvatiTheDeadOneDoesNot) {
    abrir(nivel(40, 12, {{12, 9, "o"}, {20, 9, "o"}}));
    asentar();
    const int antes = visita->avati;
    poner_jugador({12.5f, 2.0f, 0.0f});
    arbol->frame(PASO);
    EXPECT_EQ(visita->avati, antes + 1);
    EXPECT_TRUE(mundo().tomados.contains("12,9"));
    ASSERT_EQ(todos<rivera::Tomable>().size(), 1u);

    // Dead before he is set on the second one, whose count and payment must then stay as they
    // were.
    jugador().morir();
    poner_jugador({20.5f, 2.0f, 0.0f});
    arbol->frame(PASO);
    EXPECT_EQ(todos<rivera::Tomable>().size(), 1u);
    EXPECT_EQ(visita->avati, antes + 1);
}

TEST_F(Utileria, AnAvatiBobsFromItsXAndGlowsLessThanTheTrails) {
    abrir(nivel(40, 12, {{12, 6, "o"}}));
    rivera::Tomable* t = primero<rivera::Tomable>();
    ASSERT_NE(t, nullptr);
    // The starting phase comes from its x, 12.5 × 0.7 = 8.75, so neighbours in a row do not bob
    // together.
    EXPECT_DOUBLE_EQ(t->reloj(), 12.5 * 0.7);
    arbol->frame(PASO);
    EXPECT_NEAR(t->position().y, 5.5f + 0.12f * std::sin(2.2 * t->reloj()), 1e-5);
    EXPECT_FLOAT_EQ(t->mazorca()->material()->emission_energy, 0.5f);
}

// ---------------------------------------------------------------- portal

struct Abierto : Utileria {
    // Belongs to the world now open. Opening another level replaces that world, so abrir_en looks
    // the portal up anew each time.
    rivera::Portal* portal = nullptr;
    // On the ground, or at that height in the air.
    void abrir_en(float y) {
        abrir(nivel(40, 12));
        asentar();
        mundo().abrir_portal({20.0f, y, -0.4f});
        portal = primero<rivera::Portal>();
    }
    // Runs before each test's body, so there is already a portal at ground height when the test
    // starts. A test that wants another height calls abrir_en again and gets a fresh world.
    void SetUp() override { abrir_en(2.0f); }
};

TEST_F(Abierto, StandingInItWhileItOpensDoesNothingThenItIsCrossedOnTheNextFrame) {
    ASSERT_NE(portal, nullptr);
    poner_jugador({20.0f, 2.0f, 0.0f});
    asentar();
    // Starts at one for the frame poner_jugador has already run since the portal was opened.
    int marcos = 1;
    // The bound of 200 ends the loop if the portal never opens, and the timing check after it then
    // fails instead of the test hanging.
    while (!portal->abierto && marcos < 200) {
        EXPECT_FALSE(portal->usado());
        arbol->frame(PASO);
        ++marcos;
    }
    // 0.55 + 0.8 is 1.35 s, or 81 frames. The slack of two and a half frames takes in any that
    // asentar ran uncounted.
    EXPECT_NEAR(marcos * PASO, 0.55 + 0.8, 2.5 * PASO);
    EXPECT_FALSE(portal->usado());
    // Sets the visit's lives and the local copy together, so the extra life that crossing gives is
    // counted from a known number.
    const int vidas = visita->vidas = 2;
    arbol->frame(PASO);
    EXPECT_TRUE(portal->usado());
    EXPECT_EQ(visita->vidas, vidas + 1);
    arbol->frame(PASO);
    EXPECT_EQ(visita->vidas, vidas + 1) << "crossed once";
}

struct CasoPortal {
    // Distance from the portal's middle to his own, not to his feet.
    float dx, dy;
    bool cruza;
};
void PrintTo(const CasoPortal& c, std::ostream* os) { *os << "dx " << c.dx << " dy " << c.dy; }

struct AlcanceDelPortal : Abierto, ::testing::WithParamInterface<CasoPortal> {};

TEST_P(AlcanceDelPortal, HisXWithinPointNineAndHisMiddleWithinOnePointSixOfItsMiddle) {
    // In the air, so he can be put below it too.
    abrir_en(6.0f);
    // Opening takes 1.35 s, so after 1.5 s the portal can be crossed and the placing below is what
    // decides.
    correr(1.5);  // open
    ASSERT_TRUE(portal->abierto);
    // His middle (feet + 0.5) against its middle (base + 1.4): feet 0.9 over
    // the base is level; a frame of falling is under 0.03.
    poner_jugador({20.0f + GetParam().dx, 6.0f + 0.9f + GetParam().dy + 0.03f, 0.0f});
    EXPECT_EQ(portal->usado(), GetParam().cruza);
}

// With the base at 6, the case of -1.55 puts his feet at about 5.4. On the bank the same case
// would put them under the ground's top at 2.
INSTANTIATE_TEST_SUITE_P(Rivera, AlcanceDelPortal,
                         ::testing::Values(CasoPortal{0.88f, 0.0f, true}, CasoPortal{-0.92f, 0.0f, false},
                                           CasoPortal{0.0f, 1.55f, true}, CasoPortal{0.0f, 1.65f, false},
                                           CasoPortal{0.0f, -1.55f, true}, CasoPortal{0.0f, -1.65f, false}));

TEST_F(Abierto, ADeadPlayerCrossesNothing) {
    // The portal is fully open before he dies, so its opening time cannot be what keeps him from
    // crossing.
    correr(1.5);
    jugador().morir();
    poner_jugador({20.0f, 2.0f, 0.0f});
    EXPECT_FALSE(portal->usado());
}

// ---------------------------------------------------------------- termite mound

TEST_F(Utileria, ATermiteMoundRisingUnderThePlayerHitsOnceThenOnlyPushes) {
    abrir(nivel(40, 12));
    asentar();
    poner_jugador({20.0f, 2.0f, 0.0f});
    asentar();
    // The shield makes the hit visible without ending his life: it is lost, and he stays alive for
    // the second half of the test.
    jugador().dar_escudo();
    mundo().levantar_takuru(20.0f);
    rivera::Takuru* t = primero<rivera::Takuru>();
    ASSERT_NE(t, nullptr);
    EXPECT_GE(t->alto(), 1.35f);
    EXPECT_LE(t->alto(), 2.1f);
    arbol->frame(PASO);
    EXPECT_TRUE(t->golpeo());
    EXPECT_FALSE(jugador().escudo) << "the hit took the shield";
    EXPECT_FALSE(jugador().muerto);
    // Afterwards, standing in it only puts him back out at its side.
    correr(0.6);
    EXPECT_FALSE(t->subiendo());
    // With neither shield nor shelter left, a second hit would kill him, so finding him alive
    // below proves the mound does not hit again.
    jugador().invulnerable = 0;
    poner_jugador({20.3f, 2.0f, 0.0f});
    EXPECT_FALSE(jugador().muerto);
    // He was put right of the mound's middle, so he comes out on the right, 0.75 from its centre
    // at 20.
    EXPECT_NEAR(jugador().global_position().x, 20.75f, 0.02f);
}

TEST_F(Utileria, ATermiteMoundSinksAfterSevenSecondsAndGoesAtSevenPointSeven) {
    abrir(nivel(40, 12));
    asentar();
    mundo().levantar_takuru(30.0f);
    rivera::Takuru* t = primero<rivera::Takuru>();
    // This reference empties when the node is freed and does not keep it alive. The plain pointer
    // t must not be used once it is empty.
    engine::Ref<engine::Node> vive(t);
    // Still 0.1 s short of its end, so the mound exists but is nearly flat and spread wide. The
    // 0.15 s further on bring it to 7.75 s, past 7.7.
    correr(7.6);
    ASSERT_TRUE(vive);
    EXPECT_LT(t->cuerpo()->scale().y, 0.2f);
    EXPECT_GT(t->cuerpo()->scale().x, 1.25f);
    correr(0.15);
    EXPECT_FALSE(vive);
}

TEST_F(Utileria, ATermiteMoundStandsStillThroughTheHitStop) {
    abrir(nivel(40, 12));
    asentar();
    mundo().levantar_takuru(30.0f);
    rivera::Takuru* t = primero<rivera::Takuru>();
    arbol->frame(PASO);
    const double reloj = t->reloj();
    // The freeze of 0.5 s outlasts the 0.3 s that are run, so no frame here falls after it and the
    // clock has to match exactly.
    congelador().golpe(0.5);
    correr(0.3);
    EXPECT_DOUBLE_EQ(t->reloj(), reloj);
}

// The rise is a plain function of progress from 0 to 1, so it needs no world. Sampling it at 101
// points finds the overshoot between its two fixed ends.
TEST(TakuruRivera, ItsRiseSwellsPastItsSizeAndEndsAtOne) {
    EXPECT_FLOAT_EQ(rivera::Takuru::subida(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(rivera::Takuru::subida(1.0f), 1.0f);
    float mayor = 0.0f;
    for (int i = 0; i <= 100; ++i) mayor = std::max(mayor, rivera::Takuru::subida(float(i) / 100.0f));
    EXPECT_GT(mayor, 1.05f);
}

// ---------------------------------------------------------------- shots

TEST_F(Utileria, AWaveShotSwingsItsAmplitudeAboutItsHeightAboutPointEightSixTimesASecond) {
    abrir(nivel(40, 12));
    asentar();  // out of the hit-stop of his landing
    // The last two arguments are the swing's amplitude and its phase step per sixtieth of a
    // second: 0.09 × 60 is 5.4 radians a second, a full swing in 1.16 s. The upward speed of 5 has
    // no effect on a wave shot, as the height check below shows.
    rivera::Proyectil* p = mundo().disparar("onda", {35.0f, 6.0f, -0.5f}, {-2.0f, 5.0f}, 0.9f, 0.09f);
    float alto = -10.0f, bajo = 10.0f;
    int cruces = 0;
    float antes = 6.0f;
    arbol->frame(PASO);
    const float x0 = p->position().x;
    for (int i = 0; i < 120; ++i) {
        arbol->frame(PASO);
        const float y = p->position().y;
        // Compared through the shot's own clock, so the check does not depend on how many frames
        // ran before the loop.
        ASSERT_NEAR(y, 6.0f + std::sin(float(p->reloj()) * 0.09f * 60.0f) * 0.9f, 1e-4f);
        alto = std::max(alto, y);
        bajo = std::min(bajo, y);
        // The strict test on the earlier height leaves out the start, which is exactly 6. The
        // upward crossings come at 1.16 s and 2.33 s, and the loop ends soon after 2 s, so it sees
        // one.
        if ((antes - 6.0f) < 0.0f && (y - 6.0f) >= 0.0f) ++cruces;
        antes = y;
    }
    EXPECT_NEAR(alto, 6.9f, 0.01f);
    EXPECT_NEAR(bajo, 5.1f, 0.01f);
    EXPECT_EQ(cruces, 1) << "2 s at 0.86 a second: one upward crossing after the first";
    EXPECT_NEAR(p->position().x, x0 - 2.0f * 120.0f * float(PASO), 1e-3f);
}

TEST_F(Utileria, AShotWithoutAWaveFliesAtItsSpeedAndGoesAfterFourPointFiveSeconds) {
    abrir(nivel(40, 12));
    asentar();
    // Without the wave arguments both parts of the speed count: one second takes it from (35, 9)
    // to (36, 9.5).
    rivera::Proyectil* p = mundo().disparar("fuego", {35.0f, 9.0f, -0.5f}, {1.0f, 0.5f});
    engine::Ref<engine::Node> vive(p);
    correr(1.0);
    EXPECT_NEAR(p->position().x, 36.0f, 0.02f);
    EXPECT_NEAR(p->position().y, 9.5f, 0.02f);
    visita->alternar_pausa();  // its time runs on through a pause
    // Brings its age to 4.45 s, just short of 4.5. The 0.1 s after that takes it to 4.55 s, when
    // it must be gone.
    correr(3.45);
    ASSERT_TRUE(vive);
    correr(0.1);
    EXPECT_FALSE(vive);
}

TEST_F(Utileria, AShotThatReachesThePlayerHitsFromItsSideAndGoesEvenIfHeIgnoresIt) {
    abrir(nivel(40, 12));
    asentar();
    poner_jugador({20.0f, 2.0f, 0.0f});
    asentar();
    jugador().invulnerable = 5.0;
    // It starts 1 to his right and covers 1.2 in the 0.2 s below, enough to reach him. Its depth
    // of -0.5 against his 0 does not keep it from hitting.
    rivera::Proyectil* p = mundo().disparar("oscuro", {21.0f, 2.5f, -0.5f}, {-6.0f, 0.0f});
    engine::Ref<engine::Node> vive(p);
    correr(0.2);
    EXPECT_FALSE(vive);
    EXPECT_FALSE(jugador().muerto);

    jugador().invulnerable = 0;
    jugador().dar_escudo();
    mundo().disparar("oscuro", {21.0f, 2.5f, -0.5f}, {-6.0f, 0.0f});
    arbol->frame(PASO);
    correr(0.2);
    EXPECT_FALSE(jugador().escudo);
    // The shield's nudge sends him toward the shot: it came from his right.
    EXPECT_GT(jugador().velocity().x, 0.0f);
}

// Flying across him at a height over his feet: within 0.9 of his middle (0.5) it hits.
struct CasoAltura {
    float sobre_los_pies;
    bool pega;
};
void PrintTo(const CasoAltura& c, std::ostream* os) { *os << c.sobre_los_pies << " over his feet"; }

struct AlturaDelTiro : Utileria, ::testing::WithParamInterface<CasoAltura> {};

TEST_P(AlturaDelTiro, HitsWithinPointNineOfHisMiddle) {
    abrir(nivel(40, 12));
    asentar();
    poner_jugador({20.0f, 2.0f, 0.0f});
    asentar();
    // A shot with no speed hangs where it is put, so one frame tests the height alone.
    rivera::Proyectil* p = mundo().disparar("fuego", {20.0f, 2.0f + GetParam().sobre_los_pies, -0.5f}, {0.0f, 0.0f});
    engine::Ref<engine::Node> vive(p);
    arbol->frame(PASO);
    EXPECT_EQ(!vive, GetParam().pega);
    // He has no shield here, so a hit kills him, and the shot's going and his death must agree.
    EXPECT_EQ(jugador().muerto, GetParam().pega);
}

// His middle is 0.5 over his feet, so the reach runs from -0.4 to 1.4. The cases stand 0.05 either
// side of both ends.
INSTANTIATE_TEST_SUITE_P(Rivera, AlturaDelTiro,
                         ::testing::Values(CasoAltura{1.35f, true}, CasoAltura{1.45f, false},
                                           CasoAltura{-0.35f, true}, CasoAltura{-0.45f, false}));

TEST_F(Utileria, AShotFreezesInTheAirThroughTheHitStop) {
    abrir(nivel(40, 12));
    rivera::Proyectil* p = mundo().disparar("fuego", {35.0f, 9.0f, -0.5f}, {-3.0f, 0.0f});
    arbol->frame(PASO);
    const vec3 donde = p->position();
    // The freeze lasts 0.3 s and just 0.2 s are run, so the shot must be exactly where it was.
    // Unfrozen, it would have moved 0.6.
    congelador().golpe(0.3);
    correr(0.2);
    EXPECT_EQ(p->position(), donde);
}

} // namespace
