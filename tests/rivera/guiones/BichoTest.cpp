/*
 * Puts critters into a small scene, advances it in steps of 1/60 s and checks what they do against
 * figures worked out by hand. A critter sleeps until the player is near, wakes with a stretch,
 * then moves, turns its face and tests for contact step by step. The class text settles its voice,
 * the mode text how it moves; "nada" keeps it in place where movement would blur a measurement.
 * The scene also records sounds, corn, dust and the hit-stop, which is how the tests see the
 * effects of a stomp or a death.
 */
#include "rivera/guiones/Bicho.h"

#include "tests/rivera/guiones/CriaturasDePrueba.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using criaturas_rivera::Escena;
using glm::vec3;
using rivera::Bicho;

// The ground's top in the scene's level.
constexpr float SUELO = 2.0f;

// The speed is set after placing but before the first step, because waking and the first turn
// already use it. The pointer is only borrowed: a critter that dies is removed from the scene a
// few steps later.
struct BichoRivera : ::testing::Test {
    Escena e;
    Bicho* bicho(const char* clase, const char* modo, float x, float vel, float y = SUELO) {
        Bicho* b = e.poner<Bicho>({x, y, -0.5f}, clase, modo);
        b->vel = vel;
        return b;
    }
};

TEST_F(BichoRivera, WakesWithin24InXWhateverTheHeightAndSleepsBeyond34BackAtItsStart) {
    const struct {
        float dx, dy;
        bool despierta;
    } casos[] = {{24.0f, 0.0f, true}, {24.0f, 9.0f, true}, {-24.0f, 0.0f, true}, {24.05f, 0.0f, false},
                 {-24.05f, 0.0f, false}};
    for (const auto& c : casos) {
        // Hides the fixture's scene, so that each case starts with a critter that has never been
        // awake.
        Escena e;
        e.poner_jugador({30.0f + c.dx, SUELO + c.dy, 0.0f});
        Bicho* b = e.poner<Bicho>({30.0f, SUELO, -0.5f}, "kai", "salta");
        b->vel = -0.35f;
        e.pasos();
        EXPECT_EQ(b->despierto(), c.despierta) << c.dx << " " << c.dy;
        EXPECT_EQ(b->visible(), c.despierta) << c.dx;
    }

    // Awake, it hops off; at 34 it is still awake, just beyond it sleeps.
    e.poner_jugador({20.0f, SUELO, 0.0f});
    Bicho* b = bicho("kai", "salta", 30.0f, -0.35f);
    e.pasos(90);
    ASSERT_TRUE(b->despierto());
    ASSERT_GT(std::abs(b->position().x - 30.0f), 0.5f);
    // Waking needs 24 but staying awake only 34. At 33.99 a sleeper would not stir, while this one
    // stays up; the gap keeps a critter from flickering at the edge.
    e.poner_jugador({b->position().x + 34.0f - 0.01f, SUELO, 0.0f});
    e.pasos();
    EXPECT_TRUE(b->despierto());
    e.poner_jugador({b->position().x + 34.05f, SUELO, 0.0f});
    e.pasos();
    EXPECT_FALSE(b->despierto());
    EXPECT_FALSE(b->visible());
    // Sleep undoes the hops: it is back exactly where it was placed, though not with its old
    // direction.
    EXPECT_EQ(b->position(), vec3(30.0f, SUELO, -0.5f));
    EXPECT_GT(b->vel, 0.0f) << "the player is to its right: it will face him when it wakes";
}

TEST_F(BichoRivera, WakingGreetsAndSpringsIntoShape) {
    const struct {
        const char* clase;
        void (comun::Sonido::*voz)();
    } casos[] = {{"mboimi", &comun::Sonido::vo_mboimi}, {"pombero", &comun::Sonido::silbo},
                 {"guyra", &comun::Sonido::vo_guyra},   {"pora", &comun::Sonido::vo_pora},
                 {"malavision", &comun::Sonido::vo_malavision}, {"jaguarete", &comun::Sonido::vo_jaguarete},
                 {"nandu", &comun::Sonido::vo_nandu}};
    for (const auto& c : casos) {
        Escena e;
        Bicho* b = e.poner<Bicho>({10.0f, SUELO, -0.5f}, c.clase, "nada");
        e.pasos();
        EXPECT_EQ(e.veces(c.voz), 1) << c.clase;
        EXPECT_LT(b->malla()->scale().y, 1.5f) << c.clase;
        EXPECT_GT(b->malla()->scale().y, 1.1f) << c.clase << ": it starts stretched";
        // Fifteen steps in all, 0.25 s, so the 0.22 s of the stretch are over.
        e.pasos(14);
        EXPECT_NEAR(b->malla()->scale().y, 1.0f, 1e-4f) << c.clase << ": and is whole after 0.22 s";
    }
    // The monkey, armadillo and caiman wake without a word.
    for (const char* clase : {"kai", "tatu", "jakare"}) {
        Escena e;
        e.poner<Bicho>({10.0f, SUELO, -0.5f}, clase, "nada");
        // Taken after placing and before the first step, so that only the waking is measured.
        const size_t antes = e.salida.toques.size();
        e.pasos();
        EXPECT_EQ(e.salida.toques.size(), antes) << clase;
    }
}

TEST_F(BichoRivera, TurnsByMirroringItsFaceNarrowingMidFlip) {
    Bicho* b = bicho("mboimi", "nada", 10.0f, -1.3f);
    EXPECT_EQ(b->encare(), 1.0f) << "a new critter faces right";
    float menor = 1.0f;
    std::vector<float> escalas;
    for (int i = 0; i < 12; ++i) {
        e.pasos();
        escalas.push_back(b->encare());
        menor = std::min(menor, std::abs(b->encare()));
        // The side it faces is the sign of encare; the face node's own scale gets only the width.
        EXPECT_NEAR(b->cara()->scale().x, std::abs(b->encare()), 1e-5f);
    }
    // 0.16 s: the side changes after the 5th step of 1/60 s (k below 0.5).
    EXPECT_GT(escalas[3], 0.0f);
    // Entry i follows step i + 1. The fourth step is at 0.067 s, 0.42 of the turn, the fifth at
    // 0.083 s, 0.52 of it, so the side changes between them. The ninth, at 0.15 s, is still
    // turning; the tenth, at 0.167 s, has finished.
    EXPECT_LT(escalas[4], 0.0f);
    EXPECT_NEAR(menor, Bicho::ENCARE_MIN, 0.02f);
    EXPECT_GE(menor, Bicho::ENCARE_MIN - 1e-5f);
    EXPECT_GT(escalas[8], -1.0f);
    EXPECT_EQ(escalas[9], -1.0f) << "done after 10 steps";
    EXPECT_EQ(escalas[11], -1.0f);
}

TEST_F(BichoRivera, TheSnakeTurnsAtItsLedgesEdgeAndWalksThroughWalls) {
    // A ledge at heights 4 to 5 from column 20 to 29; a wall at column 40.
    Escena e({{20, 9, "##########"}, {40, 10, "#"}, {40, 11, "#"}});
    e.poner_jugador({25.0f, SUELO, 0.0f});
    Bicho* b = e.poner<Bicho>({22.0f, 5.0f, -0.5f}, "mboimi", "camina");
    b->vel = -1.3f;
    float menor = 99.0f, mayor = 0.0f;
    // Twelve seconds at 1.3 make 15.6 units, enough to go 1.3 back to the left end and then 8.6
    // across to the right one.
    for (int i = 0; i < 60 * 12; ++i) {
        e.pasos();
        menor = std::min(menor, b->position().x);
        mayor = std::max(mayor, b->position().x);
        EXPECT_EQ(b->position().y, 5.0f);
    }
    // It turns once the point 0.7 ahead, 0.6 down, leaves the ledge.
    EXPECT_NEAR(menor, 20.7f, 1.3f / 60.0f + 1e-4f);
    // It can overshoot the turning point by one step at most, 1.3 / 60.
    EXPECT_GE(menor, 20.7f - 1.3f / 60.0f);
    EXPECT_NEAR(mayor, 30.0f - 0.7f, 1.3f / 60.0f + 1e-4f);

    Bicho* c = e.poner<Bicho>({43.0f, SUELO, -0.5f}, "mboimi", "camina");
    c->vel = -1.3f;
    // Three seconds at 1.3 take it from 43 to about 39.1, across the wall that fills column 40.
    e.pasos(60 * 3);
    EXPECT_LT(c->position().x, 40.0f) << "it does not look for walls";
    EXPECT_NE(c->malla()->position().z, 0.0f) << "it wiggles";
}

TEST_F(BichoRivera, HoppersBounceWithoutPauseAndReAimOnceASecond) {
    // The monkey's hop call differs every time: it is known by sounding at all.
    const struct {
        const char* clase;
        void (comun::Sonido::*voz)();
    } casos[] = {{"kai", nullptr}, {"pombero", &comun::Sonido::vo_pombero}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({20.0f, SUELO, 0.0f});
        Bicho* b = e.poner<Bicho>({10.0f, SUELO, -0.5f}, c.clase, "salta");
        b->vel = -0.35f;
        // With no fixed voice to look for, the monkey's calls are counted as sounds of any kind,
        // so for it only a growing count can be checked.
        auto llamadas = [&] { return c.voz ? e.veces(c.voz) : long(e.salida.toques.size()); };
        e.pasos(59);
        const long antes = llamadas();
        EXPECT_EQ(b->vel, -0.35f) << c.clase << ": a second has not passed";
        EXPECT_EQ(c.voz ? antes : 0, 0) << c.clase;
        // Steps 60 to 62 cross the first full second. The re-aim replaces the speed it was placed
        // with by VEL_SALTO, signed toward the player.
        e.pasos(3);
        EXPECT_EQ(b->vel, Bicho::VEL_SALTO) << c.clase << ": toward the player";
        EXPECT_GT(llamadas(), antes) << c.clase;
        float alto = 0.0f;
        for (int i = 0; i < 120; ++i) {
            e.pasos();
            alto = std::max(alto, b->position().y - SUELO);
            EXPECT_GE(b->position().y, SUELO) << c.clase;
        }
        EXPECT_NEAR(alto, Bicho::ALTO_SALTO, 0.01f) << c.clase;
        if (c.voz) {
            // 59 + 3 + 120 steps are 3.03 s, so the third call has just sounded.
            EXPECT_EQ(e.veces(c.voz), 3) << c.clase << ": once a second";
        }
        // The player goes behind it: the next re-aim turns it round.
        e.poner_jugador({b->position().x - 3.0f, SUELO, 0.0f});
        // One step more than a second, so a re-aim must fall within it wherever the count stood.
        e.pasos(61);
        EXPECT_EQ(b->vel, -Bicho::VEL_SALTO) << c.clase;
    }
}

TEST_F(BichoRivera, FliersPatrol55EachWayBobbing115) {
    e.poner_jugador({20.0f, SUELO, 0.0f});
    Bicho* b = bicho("guyra", "vuela", 20.0f, -1.9f, SUELO + 2.2f);
    float menor = 99.0f, mayor = 0.0f, bajo = 99.0f, alto = 0.0f;
    // Fourteen seconds at 1.9 are 26.6 units, more than the 16.5 it takes to reach the left end
    // and then the right one.
    for (int i = 0; i < 60 * 14; ++i) {
        e.pasos();
        const vec3 p = b->position();
        menor = std::min(menor, p.x);
        mayor = std::max(mayor, p.x);
        bajo = std::min(bajo, p.y);
        alto = std::max(alto, p.y);
    }
    EXPECT_NEAR(menor, 20.0f - 5.5f, 1.9f / 60.0f + 1e-4f);
    EXPECT_NEAR(mayor, 20.0f + 5.5f, 1.9f / 60.0f + 1e-4f);
    // Height swings about the starting point, not about the ground: from 2.2 above it down to 1.05
    // and up to 3.35.
    EXPECT_NEAR(bajo, SUELO + 2.2f - 1.15f, 0.01f);
    EXPECT_NEAR(alto, SUELO + 2.2f + 1.15f, 0.01f);
}

TEST_F(BichoRivera, TheArmadilloChargesWithin7InXAnd16InHeightThenCreepsOn) {
    const struct {
        float dx, dy;
        bool embiste;
    } casos[] = {{6.95f, 0.0f, true},  {-6.95f, 0.0f, true}, {7.05f, 0.0f, false},
                 {3.0f, 1.59f, true},  {3.0f, 1.65f, false}, {-3.0f, -1.59f, true}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({20.0f + c.dx, SUELO + c.dy, 0.0f});
        Bicho* b = e.poner<Bicho>({20.0f, SUELO, -0.5f}, "tatu", "embiste");
        b->vel = -0.7f;
        // In 0.2 s a charge covers 0.58 and a creep 0.056, too far apart to be confused. It is
        // also long enough for the 0.16 s turn of the face to end.
        e.pasos(12);
        const float movido = b->position().x - 20.0f;
        EXPECT_EQ(b->embistiendo, c.embiste) << c.dx << " " << c.dy;
        if (c.embiste) {
            EXPECT_NEAR(movido, std::copysign(2.9f * 12.0f / 60.0f, c.dx), 1e-3f) << c.dx;
            EXPECT_EQ(b->encare(), c.dx > 0 ? 1.0f : -1.0f) << "it faces its charge";
        } else {
            EXPECT_NEAR(movido, -0.7f * 0.4f * 12.0f / 60.0f, 1e-4f) << c.dx << " " << c.dy;
        }
        EXPECT_EQ(e.veces(&comun::Sonido::vo_tatu), c.embiste ? 1 : 0) << "once per charge";
    }

    // Past the player its charge turns, and out of reach it creeps on its old way.
    Escena e2;
    e2.poner_jugador({24.0f, SUELO, 0.0f});
    Bicho* b = e2.poner<Bicho>({20.0f, SUELO, -0.5f}, "tatu", "embiste");
    b->vel = -0.7f;
    e2.pasos(30);
    // After half a second of charging it is near 21.45, so he is over 18 away: out of its reach,
    // but near enough to keep it awake.
    e2.poner_jugador({40.0f, SUELO, 0.0f});
    const float antes = b->position().x;
    e2.pasos(30);
    EXPECT_FALSE(b->embistiendo);
    // The charge has not changed vel, so it creeps left again at 0.4 of the speed it was given.
    EXPECT_NEAR(b->position().x - antes, -0.7f * 0.4f * 0.5f, 1e-4f);
}

TEST_F(BichoRivera, TheJaguarRoarsCrouchesAndLeapsOnA16Cycle) {
    e.poner_jugador({14.0f, SUELO, 0.0f});
    Bicho* b = bicho("jaguarete", "acecha", 20.0f, -0.8f);
    // Waking roars once; the cycle: crouch to 0.7 s, leap from 0.8 s to 1.6 s.
    e.pasos(42);  // ct 0.7
    EXPECT_NEAR(b->malla()->scale().x, 1.12f, 0.005f);
    EXPECT_NEAR(b->malla()->scale().y, 0.82f, 0.005f);
    EXPECT_EQ(b->position(), vec3(20.0f, SUELO, -0.5f)) << "crouching, it has not moved";
    // The leap starts at 0.8 s, which is step 48; step 49 is the first sure to show movement.
    e.pasos(7);  // ct 49/60: leaping
    EXPECT_LT(b->position().x, 20.0f);
    float alto = 0.0f;
    const float desde = 20.0f;
    // Brings the total to 96 steps, 1.6 s, the end of the leap. It covers 3.36 from 20, so the
    // player at 14 is still ahead and no turn gets in the way.
    for (int i = 0; i < 47; ++i) {
        e.pasos();
        alto = std::max(alto, b->position().y - SUELO);
    }
    EXPECT_NEAR(alto, Bicho::ALTO_ACECHO, 0.01f);
    EXPECT_NEAR(desde - b->position().x, 4.2f * 0.8f, 0.08f) << "a leap of 3.36";
    EXPECT_EQ(e.veces(&comun::Sonido::vo_jaguarete), 1) << "the greeting";
    e.pasos(2);
    EXPECT_EQ(e.veces(&comun::Sonido::vo_jaguarete), 2) << "and the roar that starts the next cycle";
}

TEST_F(BichoRivera, TheJaguarStandsAThirdOfASecondBeforeTurningToThePlayer) {
    e.poner_jugador({14.0f, SUELO, 0.0f});
    Bicho* b = bicho("jaguarete", "acecha", 20.0f, -0.8f);
    e.pasos(55);  // mid-leap
    const vec3 quieto = b->position();
    ASSERT_GT(quieto.y, SUELO) << "in the air";
    e.poner_jugador({quieto.x + 3.0f, SUELO, 0.0f});  // he jumped over it
    // Nineteen steps are 0.317 s, just short of the third of a second; the next one completes it.
    // The exact comparison shows that height is frozen along with x.
    e.pasos(19);
    EXPECT_EQ(b->position(), quieto) << "it stands still, in mid-leap";
    EXPECT_LT(b->vel, 0.0f);
    e.pasos(1);
    EXPECT_EQ(b->vel, 0.8f) << "a third of a second on, it turns";
    e.pasos(12);
    EXPECT_GT(b->position().x, quieto.x);
    EXPECT_EQ(b->encare(), 1.0f);
}

TEST_F(BichoRivera, TheSpiderDropsOnAPlayerBelowWithin12AndClimbsBackSlower) {
    const float alto = SUELO + 3.5f;
    e.poner_jugador({21.25f, SUELO, 0.0f});
    Bicho* b = bicho("nandu", "cuelga", 20.0f, 0.0f, alto);
    e.pasos(60);
    EXPECT_EQ(b->position().y, alto) << "1.25 away it stays up";
    e.poner_jugador({21.15f, SUELO, 0.0f});
    // Each step closes 6 / 60 = 0.1 of what is left, so 0.9 to the twelfth, about 0.28, of the 2.6
    // remains: it has come down some 1.87.
    e.pasos(12);
    const float bajado = alto - b->position().y;
    EXPECT_NEAR(bajado, 2.6f * (1.0f - std::pow(1.0f - 0.1f, 12.0f)), 0.01f) << "dt * 6 of the gap each step";
    e.pasos(120);
    EXPECT_NEAR(b->position().y, alto - 2.6f, 0.01f);
    e.poner_jugador({30.0f, SUELO, 0.0f});
    e.pasos(12);
    // Going up only 2.5 / 60 of the gap closes per step, so after the same twelve steps about 0.6
    // of the drop, 1.56, is still there.
    EXPECT_NEAR(alto - b->position().y, 2.6f * std::pow(1.0f - 2.5f / 60.0f, 12.0f), 0.01f);
    EXPECT_EQ(b->encare(), 1.0f) << "it turns to the player";
}

TEST_F(BichoRivera, TheCaimanLeaps34Within22AndAgain16AfterItsLastLeapBegan) {
    const float base = 1.55f;
    e.poner_jugador({22.25f, SUELO, 0.0f});
    Bicho* b = bicho("jakare", "acecha_agua", 20.0f, 0.0f, base);
    e.pasos(30);
    EXPECT_EQ(b->position().y, base) << "2.25 away it lurks";
    e.poner_jugador({22.15f, SUELO, 0.0f});
    float alto = 0.0f;
    std::vector<int> saltos;
    bool arriba = false;
    // 150 steps are 2.5 s: room for a second leap at 1.6 s but not for a third at 3.2 s.
    for (int i = 0; i < 150; ++i) {
        e.pasos();
        alto = std::max(alto, b->position().y - base);
        if (b->position().y > base && !arriba) saltos.push_back(i);
        if (arriba && b->position().y == base) {
            // Step 1 of a leap is the first above the water and step 51, at 0.85 s, the first past
            // 0.84 s: 50 apart.
            EXPECT_EQ(i - saltos.back(), 50) << "0.84 s up and back";
        }
        // Kept from the step before, so that a leap is noted once, when it leaves the water, and
        // its end when it is back at base.
        arriba = b->position().y > base;
    }
    EXPECT_NEAR(alto, Bicho::ALTO_AGUA, 0.01f);
    ASSERT_EQ(saltos.size(), 2u);
    EXPECT_NEAR(saltos[1] - saltos[0], 96, 1) << "1.6 s after the first began";
    EXPECT_EQ(e.veces(&comun::Sonido::vo_jakare), 2);
    EXPECT_EQ(b->encare(), 1.0f) << "it faces the player";
}

TEST_F(BichoRivera, AStompKillsPaysTwoAndBouncesAnyOtherTouchHurts) {
    // The apparition: 0.62 wide and 1.45 high; its box reaches 0.31 + 0.42 to
    // the sides, 0.62 below and above it.
    enum Toque { NADA, PISOTON, GOLPE };
    // dx, dy and pies_antes are measured from the critter's feet. The cases sit in pairs around an
    // edge: 0.75 and 0.70 around half its height, 0.725; earlier feet at 1.01 and 0.99 around 1.45
    // − 0.45 = 1.00; 0.72 and 0.74 around 0.73; 2.06 and 2.08 around 1.45 + 0.62 = 2.07. Falling
    // is needed as well: at 0.75 but rising, he is hurt.
    const struct {
        float dx, dy, vy, pies_antes;
        Toque toque;
    } casos[] = {
        {0.0f, 0.75f, -3.0f, 0.75f, PISOTON},  // above half its height
        {0.0f, 0.70f, -3.0f, 0.70f, GOLPE},    // below it
        {0.0f, 0.0f, -3.0f, 1.01f, PISOTON},   // the feet were above its top − 0.45
        {0.0f, 0.0f, -3.0f, 0.99f, GOLPE},
        {0.0f, 0.75f, 0.5f, 0.75f, GOLPE},     // rising into it
        {0.72f, 0.0f, 0.0f, 0.0f, GOLPE},
        {-0.72f, 0.0f, 0.0f, 0.0f, GOLPE},
        {0.74f, 0.0f, 0.0f, 0.0f, NADA},
        {-0.74f, 0.0f, 0.0f, 0.0f, NADA},
        {0.0f, 2.06f, -3.0f, 2.2f, PISOTON},
        {0.0f, 2.08f, -3.0f, 2.2f, NADA},
        {0.0f, -0.61f, 0.0f, -0.61f, GOLPE},
        {0.0f, -0.63f, 0.0f, -0.63f, NADA},
    };
    for (const auto& c : casos) {
        Escena e;
        // One unit off the ground, so that the player can be put 0.63 below its feet and still be
        // above the floor.
        const float y = SUELO + 1.0f;
        Bicho* b = e.poner<Bicho>({20.0f, y, -0.5f}, "malavision", "nada");
        b->vel = 0.0f;
        e.poner_jugador({20.0f + c.dx, y + c.dy, 0.0f}, c.vy, y + c.pies_antes);
        e.pasos();
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.toque);
        EXPECT_EQ(b->muerto(), c.toque == PISOTON);
        EXPECT_EQ(e.mundo->avati, c.toque == PISOTON ? 2 : 0);
        EXPECT_EQ(e.jugador->velocity().y == rivera::Velandro::BOTE, c.toque == PISOTON) << "the bounce";
        EXPECT_EQ(e.jugador->muerto, c.toque == GOLPE);
    }
}

TEST_F(BichoRivera, DeathStopsTheActionSquashesRaisesDustAndLeaves) {
    e.poner_jugador({20.0f, SUELO + 0.5f, 0.0f}, -4.0f, SUELO + 0.6f);
    Bicho* b = bicho("tatu", "nada", 20.0f, -0.7f);
    // Follows the critter without keeping it alive: get() gives null once it is gone, where the
    // plain pointer could no longer be used.
    engine::Ref<Bicho> ref(b);
    e.pasos();
    ASSERT_TRUE(b->muerto());
    EXPECT_NEAR(e.congelador->restante, Bicho::CONGELA_MUERTE - criaturas_rivera::DT, 1e-9)
        << "the frame that started it has run";
    EXPECT_EQ(e.veces(&comun::Sonido::pisada), 1);
    ASSERT_EQ(e.mundo->polvos.size(), 1u);
    EXPECT_EQ(e.mundo->polvos[0], vec3(20.0f, SUELO, -0.5f));
    // That makes at most 5 / 60 = 0.083 s since the stomp, under the 0.09 s; the two steps further
    // down go past it.
    e.pasos(4);
    ASSERT_TRUE(ref.get()) << "squashed for 0.09 s";
    EXPECT_LT(ref->malla()->scale().y, 0.3f);
    e.pasos(2);
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(e.mundo->avati, 2) << "the stomp's; death pays nothing itself";
}

TEST_F(BichoRivera, LightningKillsOnlyAnAwakeCritterAndPaysNothingByItself) {
    // He is 40 from the first monkey, which sleeps on, and 10 from the second, which wakes at the
    // step below. Before that step both would count as asleep.
    e.poner_jugador({50.0f, SUELO, 0.0f});
    Bicho* dormido = bicho("kai", "salta", 10.0f, -0.35f);
    Bicho* despierto = bicho("kai", "salta", 40.0f, -0.35f);
    e.pasos();
    ASSERT_FALSE(dormido->despierto());
    ASSERT_TRUE(despierto->despierto());
    dormido->fulminar();
    despierto->fulminar();
    EXPECT_FALSE(dormido->muerto());
    EXPECT_TRUE(despierto->muerto());
    EXPECT_EQ(e.mundo->avati, 0);
}

TEST_F(BichoRivera, KeepsInsideTheLevelsEnds) {
    Escena e({}, 30);
    e.poner_jugador({15.0f, SUELO, 0.0f});
    // It does not walk, yet it is moved: the limit is applied to where it stands, not only to
    // where it goes.
    Bicho* izquierda = e.poner<Bicho>({0.3f, SUELO, -0.5f}, "mboimi", "nada");
    izquierda->vel = -1.3f;
    Bicho* derecha = e.poner<Bicho>({29.0f, SUELO + 2.2f, -0.5f}, "guyra", "vuela");
    derecha->vel = 1.9f;
    e.pasos();
    EXPECT_EQ(izquierda->position().x, Bicho::BORDE);
    EXPECT_EQ(derecha->position().x, 29.0f + 1.9f / 60.0f);
    e.pasos(15);
    // Sixteen steps at 1.9 would bring it to 29.51. The level's end holds it before its 5.5 of
    // patrol are used up.
    EXPECT_EQ(derecha->position().x, 30.0f - Bicho::BORDE);
}

TEST_F(BichoRivera, DuringTheHitStopItWakesButNeitherMovesNorTouches) {
    e.poner_jugador({20.5f, SUELO, 0.0f});
    Bicho* b = bicho("mboimi", "camina", 20.0f, -1.3f);
    // Frozen before the first step, with the player already within touch, so that the contact is
    // there but must not count yet.
    e.congelador->golpe(0.2);
    e.pasos();
    EXPECT_TRUE(b->despierto());
    EXPECT_EQ(b->position().x, 20.0f);
    EXPECT_FALSE(e.jugador->muerto);
    e.deshelar();
    e.pasos();
    EXPECT_TRUE(e.jugador->muerto);
}

TEST_F(BichoRivera, AnUnknownBehaviourStandsButStillFacesItsSpeedAndHurts) {
    e.poner_jugador({25.0f, SUELO, 0.0f});
    Bicho* b = bicho("raton", "baila", 20.0f, -1.0f);
    // Twelve steps at −1.0 would have moved it by 0.2 if the speed were used for walking; they
    // also suffice for the turn of the face.
    e.pasos(12);
    EXPECT_EQ(b->position().x, 20.0f);
    EXPECT_EQ(b->encare(), -1.0f);
    // Half its width, 0.45, and the 0.42 of reach make 0.87, so 0.8 is a touch.
    e.poner_jugador({20.8f, SUELO, 0.0f});
    e.pasos();
    EXPECT_TRUE(e.jugador->muerto);
    EXPECT_FLOAT_EQ(b->alto(), 0.7f);
    EXPECT_FLOAT_EQ(b->ancho(), 0.9f);
}

} // namespace
