/*
 * Steps bosses one at a time through a small test scene and checks when they wake, how they take
 * and deal hits, and how each kind moves and attacks. The scene's world records what a boss asks
 * of it (notices, shakes, shots, spells, releases), and the tests read those records together with
 * the boss's own state. Time is counted in steps of a sixtieth of a second, so a first attack at
 * 1.3 s is expected at step 78, with a step of slack for rounding. A boss acts only once the
 * player has come near its span, so the player is placed before the scene is stepped. Tests that
 * run through a table build a new scene for each case, hiding the fixture's own.
 */
#include "rivera/guiones/Jefe.h"

#include "comun/Soga.h"
#include "engine/render/MeshInstance3D.h"
#include "tests/rivera/guiones/CriaturasDePrueba.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using criaturas_rivera::DT;
using criaturas_rivera::Escena;
using glm::vec3;
using rivera::Jefe;

constexpr float SUELO = 2.0f;
// The boss code's scale for speeds, about 3.33: 1.5 × K is 5 and 2.4 × K is 8, which is why some
// expectations below are plain numbers and others are products of K.
constexpr float K = Jefe::K;

struct JefeRivera : ::testing::Test {
    Escena e;
    // A boss of that kind on the ground at x, its span from x0 to x1.
    Jefe* jefe(const char* clase, float x, int hp = 5, float x0 = 10.0f, float x1 = 50.0f) {
        Jefe* j = e.poner<Jefe>({x, SUELO, -0.5f}, clase);
        j->poner_vida(hp, hp);
        j->arena_x0 = x0;
        j->arena_x1 = x1;
        return j;
    }
    // Steps until `hecho` holds (at most `maximo`); the count of steps run.
    static int hasta(Escena& en, const std::function<bool()>& hecho, int maximo = 600) {
        for (int i = 1; i <= maximo; ++i) {
            en.pasos();
            if (hecho()) return i;
        }
        return -1;
    }
};

TEST_F(JefeRivera, WakesTwoShortOfItsSpanAndPresentsItself) {
    // The span starts at 10, so the player wakes the boss from x = 8 on; at 7.95 it stays hidden
    // and silent.
    const struct {
        float x;
        bool despierta;
    } casos[] = {{8.0f, true}, {7.95f, false}, {30.0f, true}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({c.x, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({40.0f, SUELO, -0.5f}, "teju");
        j->arena_x0 = 10.0f;
        j->arena_x1 = 50.0f;
        e.pasos();
        EXPECT_EQ(j->despierto(), c.despierta) << c.x;
        EXPECT_EQ(j->visible(), c.despierta) << c.x;
        EXPECT_EQ(e.mundo->avisos.size(), c.despierta ? 1u : 0u);
        if (!c.despierta) continue;
        EXPECT_EQ(e.mundo->avisos[0].titulo, "TEJU JAGUA");
        EXPECT_EQ(e.mundo->avisos[0].bajada, "El jefe de este mundo");
        EXPECT_EQ(e.mundo->avisos[0].segundos, 3.0);
        EXPECT_EQ(e.mundo->sacudidas, std::vector<float>{0.28f});
        EXPECT_EQ(e.veces(&comun::Sonido::vo_teju), 1);
        EXPECT_LT(j->malla()->scale().x, 0.5f) << "it springs from thin and tall";
        EXPECT_GT(j->malla()->scale().y, 1.5f);
        // 21 steps are 0.35 s, the length of the springing-up. The attack clock has run all the
        // while, so the presentation does not put off the first attack.
        e.pasos(21);
        EXPECT_NEAR(j->malla()->scale().x, 1.0f, 1e-4f) << "whole after 0.35 s";
        EXPECT_GT(j->tt, 0.3) << "and fighting meanwhile";
    }
}

TEST_F(JefeRivera, ASplitOffAoAoIsAwakeAtOnceAndPresentsNothing) {
    // At x = 0 the player is well short of 8, where this boss would otherwise wake, so whatever it
    // does here comes from mostrarse_despierto.
    e.poner_jugador({0.0f, SUELO, 0.0f});
    Jefe* j = jefe("aoao", 30.0f);
    j->mostrarse_despierto();
    e.pasos(3);
    EXPECT_TRUE(j->visible());
    EXPECT_GT(j->tt, 0.0) << "it fights with the player still far";
    EXPECT_TRUE(e.mundo->avisos.empty());
    EXPECT_EQ(e.veces(&comun::Sonido::vo_aoao), 0);
}

TEST_F(JefeRivera, AHitLeavesItUntouchableAndHarmlessForHalfASecond) {
    // With the span starting at 30 the boss wakes from x = 28, so at 27 it still sleeps when the
    // first hit lands and its half second does not yet run. Moving the player to 29 below both
    // wakes it and puts him in touch with it.
    e.poner_jugador({27.0f, SUELO, 0.0f});
    Jefe* j = jefe("teju", 30.0f, 5, 30.0f, 30.0f);
    e.pasos();
    j->recibir(1);
    EXPECT_EQ(j->hp(), 4);
    EXPECT_NEAR(e.jugador->invulnerable, Jefe::JUGADOR_INVULNERABLE, 1e-9);
    EXPECT_NEAR(e.jugador->empuje, Jefe::EMPUJE_GOLPE, 1e-9);
    EXPECT_EQ(e.jugador->empuje_dir.x, -1.0f) << "away from the boss";
    EXPECT_EQ(e.veces(&comun::Sonido::pisada), 1);
    ASSERT_EQ(e.mundo->polvos.size(), 1u);
    EXPECT_NEAR(e.mundo->polvos[0].y, SUELO + j->alto() / 2, 1e-5f) << "at its middle";
    EXPECT_EQ(e.mundo->sacudidas.back(), 0.2f);

    // In touch with it, no longer invulnerable himself: it does not hurt him.
    e.poner_jugador({29.0f, SUELO, 0.0f});
    // The hit gave him protection of his own. It is cleared so that only the boss's harmless half
    // second can be what keeps him alive.
    e.jugador->invulnerable = 0.0;
    e.jugador->empuje = 0.0;
    j->recibir(1);
    // Half a second is 30 steps. A hit after 28 is still ignored; after 4 more, 32 in all, the
    // next one counts.
    e.pasos(28);
    EXPECT_EQ(j->hp(), 4);
    EXPECT_FALSE(e.jugador->muerto);
    j->recibir(1);
    EXPECT_EQ(j->hp(), 4) << "0.48 s on";
    e.pasos(4);
    e.jugador->invulnerable = 0.0;
    j->recibir(1);
    EXPECT_EQ(j->hp(), 3) << "0.55 s on";
    e.jugador->invulnerable = 0.0;
    e.pasos(33);
    EXPECT_TRUE(e.jugador->muerto) << "and then it hurts";
}

TEST_F(JefeRivera, AsleepItCanBeStruckAndItsLastHitPointFellsIt) {
    e.poner_jugador({0.0f, SUELO, 0.0f});
    Jefe* j = jefe("mboi", 30.0f, 2);
    // The boss is freed at the end of the frame in which it falls, so the plain pointer is good
    // only until the next step. This reference goes empty instead of dangling and can be asked
    // afterwards.
    engine::Ref<Jefe> ref(j);
    e.pasos();
    ASSERT_FALSE(j->despierto());
    j->recibir(1);
    EXPECT_EQ(j->hp(), 1);
    // Its half second runs once it is awake.
    e.poner_jugador({20.0f, SUELO, 0.0f});
    // One step more than the 30 of the untouchable half second, which starts to count only now
    // that the player, past x = 8, has woken the boss.
    e.pasos(31);
    j->recibir(1);
    EXPECT_TRUE(j->muerto());
    EXPECT_EQ(e.mundo->avati, Jefe::PREMIO);
    EXPECT_EQ(e.mundo->caidos, std::vector<Jefe*>{j});
    EXPECT_EQ(e.veces(&comun::Sonido::victoria), 1);
    EXPECT_EQ(e.mundo->sacudidas.back(), 0.35f);
    EXPECT_TRUE(e.mundo->partidos.empty());
    e.pasos();
    EXPECT_FALSE(ref.get()) << "gone at the end of the frame";
}

TEST_F(JefeRivera, AFallingPlayerAboveItStompsItAnyOtherTouchHurtsHim) {
    // The Teju Jagua: 2.44 wide, 1.67 high. Stomped above 0.55 of its height.
    enum Toque { NADA, PISOTON, GOLPE };
    const struct {
        float dx, dy, vy;
        Toque toque;
    } casos[] = {
        {0.0f, 0.93f, -3.0f, PISOTON}, {0.0f, 0.90f, -3.0f, GOLPE}, {0.0f, 0.93f, 2.0f, GOLPE},
        {1.63f, 0.0f, 0.0f, GOLPE},    {1.65f, 0.0f, 0.0f, NADA},   {-1.65f, 0.0f, 0.0f, NADA},
        {0.0f, 2.28f, -3.0f, PISOTON}, {0.0f, 2.30f, -3.0f, NADA},
    };
    for (const auto& c : casos) {
        Escena e;
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "teju");
        // Pinned, so that its walk toward the player cannot change the distances of the table.
        // Even the leftmost player, at 28.35, is past 28 and wakes it.
        j->arena_x0 = j->arena_x1 = 30.0f;
        e.poner_jugador({30.0f + c.dx, SUELO + c.dy, 0.0f}, c.vy);
        e.pasos();
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.toque);
        EXPECT_EQ(j->hp(), c.toque == PISOTON ? 4 : 5);
        EXPECT_EQ(e.jugador->muerto, c.toque == GOLPE);
        EXPECT_EQ(e.jugador->velocity().y == rivera::Velandro::BOTE, c.toque == PISOTON);
    }
}

TEST_F(JefeRivera, StompingTheTauOnlyBouncesThePlayerAway) {
    Jefe* j = jefe("tau", 30.0f, 8, 30.0f, 30.0f);
    // He comes down half a unit right of its centre, so the shove must go right. The bounce is
    // that of a good stomp, but no hit point is lost.
    e.poner_jugador({30.5f, SUELO + 1.5f, 0.0f}, -3.0f);
    e.pasos();
    EXPECT_EQ(j->hp(), 8);
    EXPECT_EQ(e.jugador->velocity().y, rivera::Velandro::BOTE);
    EXPECT_EQ(e.veces(&comun::Sonido::rebote), 1);
    EXPECT_NEAR(e.jugador->invulnerable, Jefe::TAU_INVULNERABLE, 1e-9);
    EXPECT_NEAR(e.jugador->empuje, Jefe::TAU_EMPUJE, 1e-9);
    EXPECT_EQ(e.jugador->empuje_dir.x, 1.0f);
}

TEST_F(JefeRivera, TheTejuWalksUpAndBreathesThreeFireballsFasterAsItWeakens) {
    const struct {
        int hp;
        float vel;
        int cada;  // steps between fans
    } casos[] = {{5, 1.5f, 90}, {3, (0.45f + 0.26f) * K, 74}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({10.0f, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({40.0f, SUELO, -0.5f}, "teju");
        j->poner_vida(c.hp, 5);
        j->arena_x0 = 10.0f;
        j->arena_x1 = 50.0f;
        e.pasos(30);
        EXPECT_NEAR(j->position().x, 40.0f - c.vel * 0.5f, 1e-3f) << c.hp;
        // The 30 steps already walked are added so that the count runs from waking.
        const int primero = 30 + hasta(e, [&] { return !e.mundo->disparos.empty(); });
        EXPECT_NEAR(primero, 78, 1) << "1.3 s after waking";
        ASSERT_EQ(e.mundo->disparos.size(), 3u);
        const float y = j->position().y + j->alto() / 2;
        for (int k = 0; k < 3; ++k) {
            const auto& d = e.mundo->disparos[size_t(k)];
            EXPECT_EQ(d.tipo, "fuego");
            // The three fly at 5, 6.5 and 8, each higher than the one before: 0.6, 0.98 and 1.36
            // over the boss's middle. They go out flat, so they spread by speed and height rather
            // than by angle.
            EXPECT_NEAR(d.vel.x, -(1.5f + 0.45f * float(k)) * K, 1e-4f) << "toward the player";
            EXPECT_EQ(d.vel.y, 0.0f);
            EXPECT_NEAR(d.desde.y, y + 0.6f + 0.38f * float(k), 1e-4f);
        }
        EXPECT_NEAR(e.mundo->disparos[2].vel.x, -8.0f, 1e-3f);
        EXPECT_EQ(e.veces(&comun::Sonido::vo_teju), 2) << "presenting, then the fan";
        EXPECT_EQ(e.mundo->sacudidas.back(), 0.12f);
        EXPECT_NEAR(hasta(e, [&] { return e.mundo->disparos.size() > 3; }), c.cada, 1) << c.hp;
    }
}

TEST_F(JefeRivera, TheMboiShootsAWeavingWaveAndLungesEveryOtherShot) {
    e.poner_jugador({14.0f, SUELO, 0.0f});
    Jefe* j = jefe("mboi", 40.0f);
    // Notes the step and the place of each shot. The first five need 78 + 66 + 34 + 66 + 34 = 278
    // steps, well within the 420 run.
    std::vector<int> tiros;
    std::vector<float> lugar;
    for (int i = 1; i <= 420; ++i) {
        const size_t antes = e.mundo->disparos.size();
        e.pasos();
        if (e.mundo->disparos.size() > antes) {
            tiros.push_back(i);
            lugar.push_back(j->position().x);
        }
    }
    ASSERT_GE(tiros.size(), 5u);
    EXPECT_NEAR(tiros[0], 78, 1);
    // Shot and lunge, 26/60 + 40/60; shot, 34/60; shot and lunge...
    EXPECT_NEAR(tiros[1] - tiros[0], 66, 1);
    EXPECT_NEAR(tiros[2] - tiros[1], 34, 1);
    EXPECT_NEAR(tiros[3] - tiros[2], 66, 1);
    EXPECT_NEAR(tiros[4] - tiros[3], 34, 1);
    // The lunge follows the first shot, so it shows as the distance between the places of the
    // first two: 26 steps at 3.4 × K, about 4.9 toward the player. The next pair has no lunge
    // between them and the place must not change.
    EXPECT_NEAR(lugar[0] - lugar[1], 3.4f * K * 26.0f / 60.0f, 0.2f) << "the lunge";
    EXPECT_NEAR(lugar[1], lugar[2], 1e-4f) << "it does not walk between attacks";
    const auto& d = e.mundo->disparos[0];
    EXPECT_EQ(d.tipo, "onda");
    EXPECT_NEAR(d.vel.x, -7.0f, 1e-3f);
    EXPECT_EQ(d.amp, 0.9f);
    EXPECT_EQ(d.frec, 0.09f);
    EXPECT_NEAR(d.desde.y, SUELO + j->alto() / 2 + 0.4f, 1e-4f);
}

TEST_F(JefeRivera, TheMonaiFloatsAndSwaysConfusesThePlayerThenReleasesTwoBirds) {
    // The span starts at 8, so 6 is the farthest place from which the player still wakes it. He is
    // on its left, which makes the first sway to the right a movement of its own and not a chase.
    e.poner_jugador({6.0f, SUELO, 0.0f});
    Jefe* j = jefe("monai", 30.0f, 5, 8.0f, 50.0f);
    float bajo = 99.0f, alto = 0.0f, derecha = 0.0f;
    const int confunde = hasta(e, [&] {
        bajo = std::min(bajo, j->position().y);
        alto = std::max(alto, j->position().y);
        derecha = std::max(derecha, j->position().x);
        return !e.mundo->confusiones.empty();
    });
    EXPECT_NEAR(confunde, 78, 1);
    EXPECT_NEAR(e.mundo->confusiones[0], Jefe::CONFUNDE, 1e-9);
    EXPECT_EQ(e.veces(&comun::Sonido::vo_monai), 2) << "presenting, then the confusion";
    EXPECT_GT(derecha, 30.5f) << "it sways right first, whatever the player does";
    EXPECT_TRUE(e.mundo->sueltas.empty());
    // The extremes keep gathering through this second wait, so the range checked below covers the
    // whole stretch from waking to the birds, about 293 steps.
    const int suelta = hasta(e, [&] {
        bajo = std::min(bajo, j->position().y);
        alto = std::max(alto, j->position().y);
        return !e.mundo->sueltas.empty();
    });
    EXPECT_NEAR(suelta, 215, 1);
    ASSERT_EQ(e.mundo->sueltas.size(), 2u);
    EXPECT_EQ(e.mundo->sueltas[0].clase, "guyra");
    EXPECT_NEAR(e.mundo->sueltas[0].vel, -5.0f, 1e-4f);
    EXPECT_NEAR(e.mundo->sueltas[1].vel, 5.0f, 1e-4f);
    EXPECT_NEAR(e.mundo->sueltas[0].punto.y, j->position().y + j->alto() / 2, 1e-4f);
    // It floats between the ground and 3.2 over it, touching both ends without going past them.
    EXPECT_NEAR(bajo, SUELO, 0.01f);
    EXPECT_NEAR(alto, SUELO + 3.2f, 0.01f);
    EXPECT_EQ(e.mundo->confusiones.size(), 1u);
}

TEST_F(JefeRivera, TheMonaisSpellsComeFasterAsItWeakens) {
    const struct {
        int hp;
        int cada;  // steps from the first spell to the second
    } casos[] = {{6, 215}, {3, 215 - 3 * 14}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({6.0f, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "monai");
        j->poner_vida(c.hp, 6);
        j->arena_x0 = 8.0f;
        j->arena_x1 = 50.0f;
        ASSERT_GT(hasta(e, [&] { return !e.mundo->confusiones.empty(); }), 0);
        EXPECT_NEAR(hasta(e, [&] { return !e.mundo->sueltas.empty(); }), c.cada, 1) << c.hp;
    }
}

TEST_F(JefeRivera, TheJasyPutsANearPlayerToSleepAndVanishesFromAFarOne) {
    const struct {
        float dx;
        bool duerme;
    } casos[] = {{7.15f, true}, {7.25f, false}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({30.0f + c.dx, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "jasy");
        j->arena_x0 = j->arena_x1 = 30.0f;  // held in place
        // Just past the first spell at step 78, and short of the 34 steps or so that a vanished
        // one stays away.
        e.pasos(80);
        EXPECT_EQ(e.mundo->suenos.size(), c.duerme ? 1u : 0u) << c.dx;
        EXPECT_EQ(j->ido > 0.0, !c.duerme) << c.dx;
        EXPECT_EQ(j->visible(), c.duerme) << c.dx;
        if (c.duerme) {
            EXPECT_NEAR(e.mundo->suenos[0], Jefe::DUERME, 1e-9);
            EXPECT_EQ(e.veces(&comun::Sonido::vo_jasy), 2);
            // Counted from step 80, so the second spell comes about 137 steps after the first.
            EXPECT_NEAR(hasta(e, [&] { return e.mundo->suenos.size() > 1; }), 135, 1);
        }
    }
}

TEST_F(JefeRivera, AVanishedJasyComesBackBesideThePlayerAtHisHeightAndCanBeStruck) {
    // The player is in the air when it comes back: that height is its floor.
    e.poner_jugador({50.0f, SUELO + 3.0f, 0.0f});
    Jefe* j = jefe("jasy", 30.0f, 5, 10.0f, 70.0f);
    const int ido = hasta(e, [&] { return j->ido > 0.0; });
    ASSERT_GT(ido, 0);
    ASSERT_FALSE(j->visible());
    j->recibir(1);
    EXPECT_EQ(j->hp(), 4) << "lightning finds it vanished";
    EXPECT_NEAR(hasta(e, [&] { return j->visible(); }), 34, 1);
    // It may come back on either side of him, so only the distance is checked.
    EXPECT_NEAR(std::abs(j->position().x - 50.0f), Jefe::REAPARECE_JASY, 1e-4f);
    EXPECT_EQ(j->position().y, SUELO + 3.0f);
    e.pasos(30);
    EXPECT_NEAR(j->position().y, SUELO + 3.0f, 1e-4f) << "it stands at that height from then on";
}

TEST_F(JefeRivera, TheJasyRunsAtFivePlusMoreForEachLostHitPoint) {
    for (int hp : {5, 3}) {
        Escena e;
        // Far beyond the end of the span, so the boss runs right for the whole half second: 2.5
        // with all its life, about 3.67 with two points lost.
        e.poner_jugador({60.0f, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "jasy");
        j->poner_vida(hp, 5);
        j->arena_x0 = 10.0f;
        j->arena_x1 = 58.0f;
        e.pasos(30);
        EXPECT_NEAR(j->position().x - 30.0f, (1.5f + 0.35f * float(5 - hp)) * K * 0.5f, 1e-3f) << hp;
    }
}

TEST_F(JefeRivera, TheKurupisLassoCatchesAPlayerInsideItAndDragsHimIn) {
    const struct {
        float dy;
        bool atrapa;
    } casos[] = {{1.35f, true}, {1.45f, false}, {-1.35f, true}};
    // The lasso catches up to about 1.4 above or below, alike both ways. In time, (3.5 − 0.835 −
    // 0.5) / 5 is 0.433 s, so it reaches him at about step 26 of the throw.
    for (const auto& c : casos) {
        Escena e;
        // 3.5 to its right: the lasso (from its edge, 0.835 out) reaches him
        // once it is 3.5 − 0.835 − 0.5 long.
        e.poner_jugador({33.5f, SUELO + c.dy, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "kurupi");
        j->arena_x0 = j->arena_x1 = 30.0f;
        const int tira = hasta(e, [&] { return j->ph == 1; });
        EXPECT_NEAR(tira, 78, 1);
        EXPECT_EQ(e.veces(&comun::Sonido::vo_kurupi), 2);
        EXPECT_FALSE(j->lazo().lazo->visible()) << "not yet 0.05 long";
        // 52 steps is the length of a throw, so a player not caught by then has been missed.
        const int atrapa = hasta(e, [&] { return !e.mundo->lazos.empty(); }, 52);
        if (!c.atrapa) {
            EXPECT_EQ(atrapa, -1) << c.dy;
            continue;
        }
        EXPECT_NEAR(float(atrapa) / 60.0f, (3.5f - j->ancho() / 2 - 0.5f) / 5.0f, 1.0f / 60.0f) << c.dy;
        EXPECT_EQ(e.mundo->lazos[0], -1) << "toward the boss";
        EXPECT_TRUE(j->lazo().lazo->visible());
        // A rope from its hand, at 0.52 of its height, to the knot at the lasso's length.
        const float s = j->ancho() / 2 - 0.1f;
        const comun::Soga& soga = *j->lazo().lazo;
        EXPECT_NEAR(soga.punto(0.0f).x, s, 1e-4f);
        EXPECT_NEAR(soga.punto(0.0f).y, 0.52f * j->alto(), 1e-4f);
        EXPECT_LT(glm::distance(soga.punto(1.0f), j->lazo().punta->position()), 1e-4f);
        EXPECT_NEAR(j->lazo().punta->position().x, s + j->largo, 1e-4f);
        EXPECT_LT(soga.punto(0.5f).y, (soga.punto(0.0f).y + soga.punto(1.0f).y) / 2 - 0.1f) << "it sags";
    }
}

TEST_F(JefeRivera, TheKurupiHaulsAfterItsThrowThenApproachesAgain) {
    e.poner_jugador({10.0f, SUELO, 0.0f});
    Jefe* j = jefe("kurupi", 40.0f, 5, 10.0f, 50.0f);
    // ph goes from 1, the throw, to 2, the haul, once the 52 steps at 5 a second are over, with
    // the lasso about 4.33 long. The player is out of its reach, so the haul follows a miss as
    // well.
    ASSERT_GT(hasta(e, [&] { return j->ph == 2; }), 0);
    const float largo = j->largo;
    EXPECT_NEAR(largo, 5.0f * 52.0f / 60.0f, 0.1f);
    const float desde = j->position().x;
    // Checks the middle of the haul: the boss has come about 3.54 nearer and the lasso, drawn in
    // at 8 a second, is down to about 1.4. The whole haul lasts 44 steps, enough to bring it to
    // nothing, and after 70 more it throws again.
    e.pasos(22);
    EXPECT_NEAR(desde - j->position().x, 2.9f * K * 22.0f / 60.0f, 0.1f);
    EXPECT_NEAR(j->largo, std::max(0.0f, largo - 8.0f * 22.0f / 60.0f), 0.1f);
    EXPECT_NEAR(hasta(e, [&] { return j->ph == 0; }), 22, 1);
    EXPECT_FALSE(j->lazo().lazo->visible());
    EXPECT_NEAR(hasta(e, [&] { return j->ph == 1; }), 70, 1);
}

TEST_F(JefeRivera, AnAoAoSplitsWhileFewerThanFourBossesStandButNeverOnItsLastHitPoint) {
    const struct {
        int hp, vivos;
        bool parte;
    } casos[] = {{3, 3, true}, {3, 4, false}, {1, 1, false}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({0.0f, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "aoao");
        j->poner_vida(c.hp, c.hp);
        e.mundo->vivos = c.vivos;
        j->recibir(1);
        EXPECT_EQ(e.mundo->partidos.size(), c.parte ? 1u : 0u) << c.hp << " " << c.vivos;
    }
}

TEST_F(JefeRivera, TheAoAoJumpsAtAPlayerAboveIt) {
    const struct {
        float dx, dy;
        bool salta;
    } casos[] = {{2.7f, 1.25f, true}, {2.7f, 1.15f, false}, {2.9f, 1.25f, false}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({30.0f + c.dx, SUELO + c.dy, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "aoao");
        j->arena_x0 = j->arena_x1 = 30.0f;
        e.pasos();
        EXPECT_EQ(j->vy > 0.0f, c.salta) << c.dx << " " << c.dy;
        if (c.salta) {
            EXPECT_NEAR(j->vy, 6.6f * K, 1e-4f) << "22 up";
        }
    }
}

TEST_F(JefeRivera, TheAoAoWalksAtKAndASplitOffOneFaster) {
    for (bool menor : {false, true}) {
        Escena e;
        e.poner_jugador({60.0f, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "aoao");
        j->arena_x0 = 10.0f;
        j->arena_x1 = 58.0f;
        j->menor = menor;
        // Half a second gives about 1.67 for a whole one and 2.5 for a split-off one. The 120
        // steps after it reach step 150, past the cry at 78 and still before a third.
        e.pasos(30);
        EXPECT_NEAR(j->position().x - 30.0f, (menor ? 1.5f : 1.0f) * K * 0.5f, 1e-3f) << menor;
        e.pasos(120);
        EXPECT_EQ(e.veces(&comun::Sonido::vo_aoao), 2) << "presenting, then at 1.3 s";
    }
}

TEST_F(JefeRivera, TheLuisoHopsAtThePlayerAndTurnsToAnUntouchableShadowEvery433) {
    e.poner_jugador({12.0f, SUELO, 0.0f});
    Jefe* j = jefe("luiso", 30.0f, 5, 10.0f, 50.0f);
    const int salto = hasta(e, [&] { return j->vy > 0.0f; });
    EXPECT_NEAR(salto, 78, 1);
    // It has moved for only 8 of the 78 steps, about 1.07, so it does not walk steadily up to the
    // player before hopping.
    EXPECT_NEAR(j->position().x, 30.0f - 2.4f * K * 8.0f / 60.0f, 1e-3f) << "a step toward him";
    EXPECT_NEAR(j->vy, 7.2f * K, 1e-4f);
    float antes = j->vy;
    // A positive vy lasts through the whole rise, so it cannot mark a new hop. Only a leap from
    // zero or below to more than 10 does, and the value of the step before is kept for that.
    const int otro = hasta(e, [&] {
        const bool salta = j->vy > 10.0f && antes <= 0.0f;
        antes = j->vy;
        return salta;
    });
    EXPECT_NEAR(otro, 46, 2);

    const int sombra = hasta(e, [&] { return j->ph == 1; });
    // The three waits follow one another, so their sum is the time since waking: 260 steps.
    EXPECT_NEAR(salto + otro + sombra, 260, 1) << "4.33 s after waking";
    EXPECT_TRUE(j->en_sombra());
    EXPECT_EQ(e.veces(&comun::Sonido::vo_luiso), 2);
    auto* parte = testing_support::partes(*j->cara()).front();
    EXPECT_NEAR(parte->material()->color.w, comun::FormaSombra::ALFA, 1e-5f);
    j->recibir(1);
    EXPECT_EQ(j->hp(), 5) << "a shadow takes no hit";
    // It glides after him and, reaching him, does not touch.
    e.pasos(40);
    EXPECT_FALSE(e.jugador->muerto);
    EXPECT_EQ(j->hp(), 5);
    const int vuelve = hasta(e, [&] { return j->ph == 0; });
    // The shadow lasts 85 steps, of which 40 were already run above. When it ends the boss is
    // opaque again and has a floor to stand on.
    EXPECT_NEAR(40 + vuelve, 85, 1);
    EXPECT_EQ(parte->material()->color.w, 1.0f);
    EXPECT_EQ(j->_piso, SUELO) << "its floor is the column's top";
}

TEST_F(JefeRivera, TheTausAttackGoesByTheSixtiethsOfItsRunningTime) {
    // Columns 38 and 39 rise to 5: the mounds stand on them.
    const struct {
        int sesentavos;
        const char* ataque;
    } casos[] = {{300, "tiros"}, {301, "takurus"}, {302, "ido"}};
    for (const auto& c : casos) {
        Escena e({{38, 9, "##"}, {38, 10, "##"}, {38, 11, "##"}});
        e.poner_jugador({20.0f, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "tau");
        j->poner_vida(8, 8);
        j->arena_x0 = 10.0f;
        j->arena_x1 = 50.0f;
        // This step only wakes it. The clocks are set afterwards, so that waking cannot disturb
        // them.
        e.pasos();
        // Put one sixtieth short because the next step brings it to the number of the case, and ct
        // at zero makes the attack due in that same step.
        j->tt = (c.sesentavos - 1) / 60.0;
        j->ct = 0.0;
        e.pasos();
        SCOPED_TRACE(c.ataque);
        EXPECT_NEAR(j->ct, 118.0 / 60.0, 1e-9);
        EXPECT_EQ(e.mundo->disparos.size(), std::string(c.ataque) == "tiros" ? 3u : 0u);
        EXPECT_EQ(e.mundo->takurus.size(), std::string(c.ataque) == "takurus" ? 4u : 0u);
        EXPECT_EQ(j->ido > 0.0, std::string(c.ataque) == "ido");
        if (std::string(c.ataque) == "tiros") {
            EXPECT_NEAR(e.mundo->disparos[0].vel.y, -0.9f * K, 1e-4f);
            EXPECT_NEAR(e.mundo->disparos[2].vel.y, 0.9f * K, 1e-4f);
            EXPECT_NEAR(e.mundo->disparos[1].vel.x, -2.1f * K, 1e-4f);
            EXPECT_EQ(e.mundo->disparos[1].tipo, "oscuro");
        }
        if (std::string(c.ataque) == "takurus") {
            const float x = j->position().x;
            // The mounds go out from the boss toward the player, 3.2, 5.8, 8.4 and 11 away.
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(e.mundo->takurus[size_t(i)], x - (3.2f + 2.6f * float(i)), 1e-3f);
            EXPECT_EQ(e.veces(&comun::Sonido::vo_tau), 2);
            EXPECT_EQ(e.mundo->sacudidas.back(), 0.34f);
            EXPECT_GT(j->vy, 0.0f) << "it hops";
        }
        if (std::string(c.ataque) == "ido") {
            EXPECT_FALSE(j->visible());
            EXPECT_TRUE(e.mundo->sueltas.empty()) << "no apparitions above 2 hit points";
            e.poner_jugador({33.0f, SUELO, 0.0f});
            EXPECT_NEAR(hasta(e, [&] { return j->visible(); }), 30, 1);
            const float x = j->position().x;
            EXPECT_NEAR(std::abs(x - 33.0f), Jefe::REAPARECE_TAU, 1e-4f);
            EXPECT_NEAR(j->position().y, SUELO + 1.0f, 1e-4f) << "1 above the player";
            // It may appear on either side of him. On the right it is over the raised columns and
            // its floor is 5, on the left it is the plain ground; in both cases it starts at the
            // player's height plus 1 and drops from there.
            EXPECT_EQ(j->_piso, x > 33.0f ? 5.0f : SUELO) << "it falls onto its column's top";
        }
    }
}

TEST_F(JefeRivera, TheTauQuickensAt5And2HitPointsAndBringsApparitionsAtTheEnd) {
    const struct {
        int hp, fase;
    } casos[] = {{6, 0}, {5, 1}, {3, 1}, {2, 2}, {1, 2}};
    for (const auto& c : casos) {
        Escena e;
        e.poner_jugador({20.0f, SUELO, 0.0f});
        Jefe* j = e.poner<Jefe>({30.0f, SUELO, -0.5f}, "tau");
        j->poner_vida(c.hp, 8);
        j->arena_x0 = 10.0f;
        j->arena_x1 = 50.0f;
        e.pasos();
        EXPECT_EQ(j->fase_tau(), c.fase) << c.hp;
        // The step that follows makes it 302 sixtieths, which leaves 2 when divided by three.
        j->tt = 301.0 / 60.0;  // the next attack is a vanish
        j->ct = 0.0;
        e.pasos();
        // Each stage takes 20 steps off the wait: 118, 98, then 78.
        EXPECT_NEAR(j->ct, (118.0 - 20.0 * c.fase) / 60.0, 1e-9) << c.hp;
        EXPECT_EQ(e.mundo->sueltas.size(), c.fase == 2 ? 2u : 0u) << c.hp;
        if (c.fase == 2) {
            EXPECT_EQ(e.mundo->sueltas[0].clase, "malavision");
            EXPECT_NEAR(e.mundo->sueltas[0].vel, -0.8f * K, 1e-4f);
            EXPECT_NEAR(e.mundo->sueltas[1].vel, 0.8f * K, 1e-4f);
        }
    }
}

TEST_F(JefeRivera, ItKeepsToItsSpanAndFacesThePlayer) {
    e.poner_jugador({60.0f, SUELO, 0.0f});
    Jefe* j = jefe("aoao", 30.0f, 5, 10.0f, 34.0f);
    e.pasos(11);
    EXPECT_EQ(j->encare(), 1.0f) << "after a flip of 0.18 s";
    // The end of the span is 4 away and takes about 72 steps, so it has long been standing there.
    // It stops at exactly 34 although the player is farther on.
    e.pasos(120);
    EXPECT_EQ(j->position().x, 34.0f);
    // At 0 he is short of 8, where he would not have woken it. The boss still turns and crosses
    // the 24 back to its other end, about 432 of the steps run here.
    e.poner_jugador({0.0f, SUELO, 0.0f});
    e.pasos(11);
    EXPECT_EQ(j->encare(), -1.0f);
    e.pasos(600);
    EXPECT_EQ(j->position().x, 10.0f);
    EXPECT_TRUE(j->despierto()) << "once awake it never sleeps";
}

} // namespace
