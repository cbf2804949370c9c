/*
 * Plays the closing scene step by step: Kerana waits, the player comes near, the moon descends,
 * and the last words appear. Nothing is waited for in real time; `pasos` advances the clock by
 * sixtieths of a second, so the moments of the script are written as step counts. The results are
 * read from what the fake world wrote down (notices, tints, shakes), from the sounds counted by
 * `veces`, and from the scene's own nodes.
 */
#include "rivera/guiones/Final.h"

#include "engine/render/PointLight3D.h"
#include "tests/rivera/guiones/CriaturasDePrueba.h"

#include <gtest/gtest.h>

namespace {

using criaturas_rivera::DT;
using criaturas_rivera::Escena;
using rivera::Final;

// The top of the two ground rows that `Escena` lays down, so whatever is put at this height stands
// on the ground.
constexpr float SUELO = 2.0f;

struct FinalRivera : ::testing::Test {
    Escena e;
    Final* final_en(float x) { return e.poner<Final>({x, SUELO, -0.3f}); }
};

TEST_F(FinalRivera, KeranaCallsAndWaitsForThePlayerWithin16) {
    // The cases close in on a reach of 1.6 along x: 1.59 on either side starts the meeting and
    // 1.62 does not. A dead player does not start it even at distance zero.
    const struct {
        float dx;
        bool muerto, empieza;
    } casos[] = {{1.59f, false, true}, {-1.59f, false, true}, {1.62f, false, false}, {0.0f, true, false}};
    for (const auto& c : casos) {
        // Hides the fixture's scene on purpose of the count: notices and sounds add up within a
        // scene, so each case needs a new one.
        Escena e;
        e.poner_jugador({30.0f + c.dx, SUELO + 4.0f, 0.0f});  // at any height
        e.jugador->muerto = c.muerto;
        Final* f = e.poner<Final>({30.0f, SUELO, -0.3f});
        e.pasos();
        // At least one, not exactly one, because a player already within reach can start the
        // meeting, and its notice, in this same step.
        ASSERT_GE(e.mundo->avisos.size(), 1u);
        EXPECT_EQ(e.mundo->avisos[0].titulo, "KERANA");
        EXPECT_EQ(e.mundo->avisos[0].bajada, "Andá con ella");
        EXPECT_EQ(e.mundo->avisos[0].segundos, 4.0);
        e.pasos(30);
        EXPECT_EQ(f->empezado(), c.empieza) << c.dx;
        // Her voice sounds once when she calls and once more when the meeting starts.
        EXPECT_EQ(e.veces(&comun::Sonido::vo_kerana), c.empieza ? 2 : 1);
        if (!c.empieza) {
            EXPECT_EQ(e.mundo->avisos.size(), 1u);
            continue;
        }
        ASSERT_EQ(e.mundo->avisos.size(), 2u);
        EXPECT_EQ(e.mundo->avisos[1].titulo, "¡AGUYJE VELANDRO HA ARASY, PEJU HAGUÉRE!");
        EXPECT_EQ(e.mundo->avisos[1].bajada, "¡Gracias Velandro y Arasy, por haber venido!");
        EXPECT_EQ(e.mundo->avisos[1].segundos, Final::ENCUENTRO);
    }
}

TEST_F(FinalRivera, TheMoonComesDownInAGrowingGlowAndTheClosingWordsFollow) {
    e.poner_jugador({30.0f, SUELO, 0.0f});
    Final* f = final_en(30.0f);
    e.pasos();
    ASSERT_TRUE(f->empezado());
    // The meeting: 3.5 s with the moon high, `check` at 0.45.
    e.pasos(26);
    EXPECT_EQ(e.veces(&comun::Sonido::check), 0);
    e.pasos(2);
    EXPECT_EQ(e.veces(&comun::Sonido::check), 1);
    // 1 + 26 + 2 + 179 makes 208 steps, about 3.47 s, two steps short of the 3.5 s at which the
    // descent begins.
    e.pasos(179);  // t = 208/60
    EXPECT_TRUE(e.mundo->tintes.empty());
    EXPECT_EQ(f->luna()->position().y, Final::LUNA_ALTO);
    EXPECT_EQ(e.veces(&comun::Sonido::kaa), 0);

    // The first descent frame, once t passes 3.5: kaa, kaa, vida and the shake together.
    for (int i = 0; i < 4 && e.mundo->tintes.empty(); ++i) e.pasos();
    // The loop stops at the first tint, whichever of its four steps brings it, so rounding in the
    // summed time may shift the start by a step. The tolerance of 1.5 steps allows for that.
    EXPECT_NEAR(f->t(), Final::ENCUENTRO, 1.5 * DT);
    EXPECT_EQ(e.veces(&comun::Sonido::kaa), 2);
    EXPECT_EQ(e.veces(&comun::Sonido::vida), 1);
    EXPECT_EQ(e.mundo->sacudidas, std::vector<float>{0.18f});
    EXPECT_EQ(e.veces(&comun::Sonido::victoria), 0);
    ASSERT_EQ(e.mundo->tintes.size(), 1u);
    EXPECT_LT(e.mundo->tintes[0].w, 0.02f);
    // Nine steps are 0.15 s, still under a sixth of a second; two more make 0.183 s, just over it.
    e.pasos(9);
    EXPECT_EQ(e.veces(&comun::Sonido::victoria), 0);
    e.pasos(2);
    EXPECT_EQ(e.veces(&comun::Sonido::victoria), 1) << "a sixth of a second on";

    // Down to 7, fast at first, its light and the glow growing every frame.
    float antes = f->luna()->position().y;
    // Large enough for the first fall to pass; from then on each step may fall no further than the
    // one before it.
    float paso_antes = 99.0f;
    for (int i = 0; i < 240; ++i) {
        e.pasos();
        const float y = f->luna()->position().y;
        EXPECT_LE(antes - y, paso_antes + 1e-4f) << "slowing down";
        paso_antes = antes - y;
        antes = y;
    }
    EXPECT_NEAR(f->luna()->position().y, Final::LUNA_BAJA, 1e-3f);
    EXPECT_NEAR(f->luz_luna()->energy, Final::LUZ_LUNA, 1e-3f);
    EXPECT_NEAR(e.mundo->tintes.back().w, Final::ALFA_BRILLO, 1e-3f);
    EXPECT_EQ(e.mundo->tintes.back().x, 1.0f);
    EXPECT_EQ(e.mundo->avisos.size(), 2u);

    // The rest, then the closing words at about 8.67 s, and then stillness.
    const int hasta = int((Final::ENCUENTRO + Final::ANIM + Final::REPOSO) * 60.0 + 0.5);
    // `hasta` is the step at which the words are due, about 520, rounded to the nearest. Taking
    // off the steps already run and one more stops just short of it, and the two steps below cross
    // it.
    e.pasos(hasta - int(f->t() * 60.0 + 0.5) - 1);
    EXPECT_FALSE(f->terminado());
    e.pasos(2);
    EXPECT_TRUE(f->terminado());
    ASSERT_EQ(e.mundo->avisos.size(), 3u);
    EXPECT_EQ(e.mundo->avisos[2].titulo, "VELANDRO HA KERANA");
    EXPECT_EQ(e.mundo->avisos[2].bajada, "Hasta acá llega el camino");
    EXPECT_EQ(e.mundo->avisos[2].segundos, 8.0);
    const size_t tintes = e.mundo->tintes.size();
    e.pasos(60);
    EXPECT_EQ(e.mundo->tintes.size(), tintes) << "no glow asked after the end: it fades";
    EXPECT_EQ(e.mundo->avisos.size(), 3u);
    EXPECT_NEAR(f->luna()->position().y, Final::LUNA_BAJA, 1e-3f);
}

TEST_F(FinalRivera, WaitingKeranaBobsAndThePausedGameHoldsHer) {
    e.poner_jugador({0.0f, SUELO, 0.0f});
    Final* f = final_en(30.0f);
    // The limits start the wrong way round so that the first position read replaces both.
    float bajo = 1.0f, alto = -1.0f;
    for (int i = 0; i < 200; ++i) {
        e.pasos();
        bajo = std::min(bajo, f->kerana()->position().y);
        alto = std::max(alto, f->kerana()->position().y);
    }
    EXPECT_NEAR(alto, 0.06f, 0.002f);
    EXPECT_NEAR(bajo, -0.06f, 0.002f);
    e.poner_jugador({30.0f, SUELO, 0.0f});
    e.tree.set_paused(true);
    // The player is already within reach, so only the pause holds the meeting back, and one step
    // after it is lifted is enough to start.
    e.pasos(10);
    EXPECT_FALSE(f->empezado());
    e.tree.set_paused(false);
    e.pasos();
    EXPECT_TRUE(f->empezado());
}

} // namespace
