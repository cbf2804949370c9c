/*
 * Follows a mound through its whole life in a small physics scene: its look and seed, its rise,
 * the time it stands solid, its sinking, and what it does to a player on or near its spot. Time is
 * counted in frames of 1/60 s, so the frame counts below are the mound's clock: 27 to rise, 420
 * until it starts to sink and 450 until it is gone. The player is handed over after the mound
 * joins the scene, and may be null.
 */
#include "senderos/guiones/Takuru.h"

#include "comun/Colores.h"
#include "comun/Congelador.h"
#include "comun/Sonido.h"
#include "engine/render/MeshInstance3D.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/senderos/guiones/UtileriaDePrueba.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>
#include <vector>

using comun::Colores;
using comun::Sonido;
using glm::vec3;
using senderos::Takuru;
using senderos::Velandro;
using testing_support::partes;
using utileria_prueba::Escena;

namespace {

constexpr float TAU = glm::two_pi<float>();

// A mound as the world raises it: placed, added, then given the player.
Takuru* takuru(Escena& e, const vec3& en, Velandro* jugador = nullptr) {
    Takuru* t = e.poner(std::make_unique<Takuru>(*e.contexto), en);
    t->jugador = jugador;
    return t;
}

float alto_de(const Takuru* t) { return t->piezas()->scale().y; }

// The box is given in world coordinates and does not follow the mound, so the caller must pass
// corners that match where the mound stands.
float hundido(const Velandro* v, const glm::vec3& lo, const glm::vec3& hi) {
    return physics_test::capsule_depth_in_box(v->position(), Velandro::RADIO, Velandro::ALTO, lo, hi);
}

} // namespace

// ---------------------------------------------------------------- setup

TEST(Takuru, IsABox15By22By15OnItsBaseSwitchedOffAtFirst) {
    Escena e;
    Takuru* t = takuru(e, {5.4f, 0, 9.0f});
    ASSERT_EQ(t->box_count(), 1u);
    EXPECT_FLOAT_EQ(t->box(0).half_extents.x, 0.75f);
    EXPECT_FLOAT_EQ(t->box(0).half_extents.y, 1.1f);
    EXPECT_FLOAT_EQ(t->box(0).half_extents.z, 0.75f);
    EXPECT_FLOAT_EQ(t->box(0).local.origin.y, 1.1f);  // its bottom on the base
    EXPECT_EQ(t->collision_layer(), engine::DEFAULT_COLLISION_LAYER);
    // The shape and its layer are already in place before the first step; what keeps the mound
    // from blocking anyone while it rises is that the body is disabled.
    EXPECT_FALSE(t->is_enabled());
    EXPECT_FALSE(t->is_active());
    // Its pieces start squashed to 0.02 of their height.
    EXPECT_FLOAT_EQ(alto_de(t), 0.02f);
    EXPECT_FLOAT_EQ(t->piezas()->scale().x, 1.0f);
}

TEST(Takuru, ItsLookIsFiveStackedLumpsNarrowingUpwardAndSixSmallOnesAround) {
    Escena e;
    Takuru* t = takuru(e, {5.4f, 0, 9.0f});
    // The checks depend on the order of the parts: the stacked lumps come first, from the bottom
    // up, and the six small ones follow.
    const auto p = partes(*t);
    ASSERT_EQ(p.size(), 11u);
    const float lean = t->inclinacion();
    EXPECT_GE(lean, -0.18f);
    EXPECT_LE(lean, 0.18f);
    for (int i = 0; i < 5; ++i) {
        // k runs from 0 at the bottom lump to 1 at the top one. For i = 2 it is 0.5, which gives a
        // width of 0.85, a height of 0.53 and a centre at 0.16 + 0.968 = 1.128.
        const float k = float(i) / 4.0f;
        const auto* l = p[size_t(i)];
        EXPECT_NEAR(l->scale().x, 1.3f - 0.9f * k, 1e-5f) << i;
        EXPECT_NEAR(l->scale().z, 1.3f - 0.9f * k, 1e-5f) << i;
        EXPECT_NEAR(l->scale().y, 0.62f - 0.18f * k, 1e-5f) << i;
        EXPECT_NEAR(l->position().y, 0.16f + 0.88f * 2.2f * k, 1e-5f) << i;
        EXPECT_NEAR(l->position().x, 0.18f * std::sin(2.4f * k) + lean * 2.0f * k, 1e-5f) << i;
        const vec3 c(l->material()->color);
        const vec3 esperado = Colores::saturar(Colores::oscurecer(Takuru::TIERRA, 0.05f * float(i)), 1.38f);
        EXPECT_NEAR(c.x, esperado.x, 1e-5f);
        EXPECT_NEAR(c.y, esperado.y, 1e-5f);
        EXPECT_NEAR(c.z, esperado.z, 1e-5f);
        EXPECT_FLOAT_EQ(l->material()->roughness, 1.0f);
    }
    // Each small lump stands where its one random number u puts it.
    const vec3 claro = Colores::saturar(Colores::aclarar(Takuru::TIERRA, 0.06f), 1.38f);
    for (size_t i = 5; i < 11; ++i) {
        const vec3 s = p[i]->scale(), q = p[i]->position();
        EXPECT_NEAR(s.x, 0.32f, 1e-5f);
        EXPECT_NEAR(s.y, 0.24f, 1e-5f);
        EXPECT_NEAR(s.z, 0.3f, 1e-5f);
        // Recovers u from the height, then uses it to predict the distance and the angle. At u =
        // 0.5 the lump sits at height 1.13, 0.4 from the axis and half a turn round.
        const float u = (q.y - 0.25f) / 1.76f;
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        EXPECT_NEAR(std::hypot(q.x, q.z), 0.55f - 0.3f * u, 1e-4f);
        float a = std::atan2(q.z, q.x);
        if (a < 0) a += TAU;
        // Shifting by 1e-4 before the wrap brings an angle that rounding left just below a full
        // turn back to about 0, where u near 0 expects it.
        EXPECT_NEAR(std::fmod(a + 1e-4f, TAU) - 1e-4f, u * TAU, 1e-3f);
        EXPECT_NEAR(p[i]->material()->color.x, claro.x, 1e-5f);
    }
}

TEST(Takuru, ItsSeedComesFromItsPlaceSoTheSameSpotGivesTheSameMound) {
    // 5.4 * 97 + 9 * 31 = 802.8, so the seed is 802. The sum is far enough from a whole number
    // that float and double round down alike. Negating both coordinates gives the same seed.
    EXPECT_EQ(Takuru::semilla_de({5.4f, 0, 9.0f}), uint64_t(std::floor(5.4 * 97 + 9.0 * 31)));
    EXPECT_EQ(Takuru::semilla_de({-5.4f, 0, -9.0f}), Takuru::semilla_de({5.4f, 0, 9.0f}));
    // Two separate scenes, so nothing but the position can make the mounds equal.
    Escena a, b;
    const auto pa = partes(*takuru(a, {19.8f, 0, 27.0f}));
    const auto pb = partes(*takuru(b, {19.8f, 0, 27.0f}));
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i]->position(), pb[i]->position());
        EXPECT_EQ(pa[i]->scale(), pb[i]->scale());
    }
}

// ---------------------------------------------------------------- its life

TEST(Takuru, RisesIn045SolidUntil7SinksFor05ThenRaisesDustAndGoes) {
    Escena e;
    const vec3 base{5.4f, 0, 9.0f};
    // The handle turns false once the mound is removed, which lets the test ask about it after the
    // end; a raw pointer would dangle.
    engine::Ref<Takuru> t(takuru(e, base));
    // Rising: the height scale follows the clock.
    for (int paso = 1; paso <= 26; ++paso) {
        e.pasos();
        EXPECT_NEAR(alto_de(t.get()), std::max(0.02, t->reloj() / 0.45), 1e-5) << paso;
        EXPECT_TRUE(t->subiendo());
        EXPECT_FALSE(t->is_enabled());
    }
    e.pasos();  // 27/60 = 0.45 s
    EXPECT_FLOAT_EQ(alto_de(t.get()), 1.0f);
    EXPECT_FALSE(t->subiendo());
    EXPECT_TRUE(t->is_enabled());
    EXPECT_TRUE(t->is_active());
    // Standing until 7.0 s.
    e.pasos(419 - 27);  // 419/60 ≈ 6.983 s
    EXPECT_TRUE(t->is_enabled());
    EXPECT_FLOAT_EQ(alto_de(t.get()), 1.0f);
    e.pasos(1);  // 7.0 s
    EXPECT_FALSE(t->is_enabled());
    // Half way down: 0.85 across and half its height.
    e.pasos(15);  // 7.25 s
    EXPECT_NEAR(t->piezas()->scale().x, 0.85f, 1e-4f);
    EXPECT_NEAR(t->piezas()->scale().z, 0.85f, 1e-4f);
    EXPECT_NEAR(alto_de(t.get()), 0.5f, 1e-4f);
    EXPECT_TRUE(e.contexto->polvos.empty());
    e.pasos(14);  // 7.483 s
    ASSERT_TRUE(t);
    EXPECT_TRUE(e.contexto->polvos.empty());
    e.pasos(1);  // 7.5 s: dust 0.3 above its base, and gone
    ASSERT_EQ(e.contexto->polvos.size(), 1u);
    EXPECT_EQ(e.contexto->polvos[0], base + vec3(0, 0.3f, 0));
    EXPECT_FALSE(t);
    // Further frames after the removal must not raise dust a second time.
    e.pasos(5);
    EXPECT_EQ(e.contexto->polvos.size(), 1u);
}

TEST(Takuru, DuringAHitStopItNeitherGrowsNorCountsDown) {
    Escena e;
    Takuru* t = takuru(e, {0, 0, 0});
    e.pasos(10);
    const double reloj = t->reloj();
    const float alto = alto_de(t);
    e.congelador->golpe(0.5);
    // A hit-stop of 0.5 s covers 30 frames. 29 stay inside it, and the 3 that follow go past its
    // end.
    e.pasos(29);
    EXPECT_DOUBLE_EQ(t->reloj(), reloj);
    EXPECT_FLOAT_EQ(alto_de(t), alto);
    e.pasos(3);  // the hit-stop is over
    EXPECT_GT(t->reloj(), reloj);
    EXPECT_GT(alto_de(t), alto);

    // Standing, the hit-stop keeps it up: its 7 s wait for the action.
    e.pasos(400);
    const double antes = t->reloj();
    ASSERT_TRUE(t->is_enabled());
    e.congelador->golpe(3.0);
    // About 412 frames of the mound's clock have passed. Another 170 would take it beyond its end
    // at 450, so finding it still enabled shows that the stop holds its clock.
    e.pasos(170);
    EXPECT_DOUBLE_EQ(t->reloj(), antes);
    EXPECT_TRUE(t->is_enabled());
}

TEST(Takuru, WithoutAPlayerItRisesAndSinksAllTheSame) {
    Escena e;
    engine::Ref<Takuru> t(takuru(e, {0, 0, 0}));
    e.pasos(30);
    EXPECT_TRUE(t->is_enabled());
    EXPECT_FALSE(t->golpeo());
    // 30 + 421 = 451 frames, one more than the 450 of its whole life.
    e.pasos(421);
    EXPECT_FALSE(t);
    EXPECT_EQ(e.contexto->polvos.size(), 1u);
}

// ---------------------------------------------------------------- with the player

TEST(Takuru, RaisedUnderThePlayerItHitsHimOnce) {
    Escena e;
    e.piso();
    Velandro* v = e.jugador({0.4f, 0.05f, 0.3f});
    // Lets the player settle on the floor before the mound appears under him.
    e.pasos(10);
    Takuru* t = takuru(e, {0, 0, 0}, v);
    e.pasos();
    EXPECT_TRUE(t->golpeo());
    EXPECT_TRUE(v->muerto);  // no shield, no sleep: the hit kills
    EXPECT_EQ(e.contexto->vidas_perdidas, 1);
    // Runs past the end of the rise at frame 27, so a repeated hit would show as a second lost
    // life.
    e.pasos(30);
    EXPECT_EQ(e.contexto->vidas_perdidas, 1);
}

TEST(Takuru, HowLongThePlayerStaysOnTheSpotWhileItRisesItHitsOnlyOnce) {
    Escena e;
    e.piso();
    Velandro* v = e.jugador({0, 0.05f, 0});
    e.pasos(10);
    // The shield takes the first hit, so he stays alive for the rest of the rise and could be hit
    // again.
    v->dar_escudo();
    Takuru* t = takuru(e, {0, 0, 0}, v);
    // Each step he is shielded again and loses his invulnerability: any
    // second hit would take a shield and sound again.
    for (int paso = 0; paso < 27; ++paso) {
        e.pasos();
        v->invulnerable = 0;
        v->dar_escudo();
    }
    EXPECT_FALSE(t->subiendo());
    EXPECT_TRUE(t->golpeo());
    EXPECT_EQ(e.veces(&Sonido::golpe), 1);
    EXPECT_FALSE(v->muerto);
}

TEST(Takuru, OutOfItsReachWhileItRisesThePlayerIsNotHit) {
    {
        Escena e;
        e.piso();
        // At 1.6 m he is just outside the 1.5 m reach, and 27 frames cover the whole rise.
        Velandro* v = e.jugador({1.6f, 0.05f, 0});
        e.pasos(5);
        Takuru* t = takuru(e, {0, 0, 0}, v);
        e.pasos(27);
        EXPECT_FALSE(t->golpeo());
        EXPECT_FALSE(v->muerto);
    }
    {
        // Within 1.5 m across, but standing 2.3 m above its base.
        Escena e;
        e.piso();
        e.caja({0.6f, 2.2f, -0.5f}, {1.6f, 2.3f, 0.5f});
        Velandro* v = e.jugador({1.2f, 2.35f, 0});
        e.pasos(5);
        // Makes sure he really stands on the raised box; had he fallen to the floor, the height
        // would not be what is tested.
        ASSERT_NEAR(v->position().y, 2.3f, 0.02f);
        Takuru* t = takuru(e, {0, 0, 0}, v);
        e.pasos(27);
        EXPECT_FALSE(t->golpeo());
        EXPECT_FALSE(v->muerto);
    }
}

TEST(Takuru, APlayerWhoComesAfterTheRiseMeetsASolidBlock) {
    Escena e;
    e.piso();
    Takuru* t = takuru(e, {0, 0, 0});
    Velandro* v = e.jugador({-4.0f, 0.05f, 0});
    // He is handed over while still 4 m away, so the rise ends without a hit and what remains is
    // the solid body.
    t->jugador = v;
    e.pasos(30);
    ASSERT_TRUE(t->is_enabled());
    e.pulsar("derecha");
    float mas_lejos = -10.0f;
    const vec3 lo{-0.75f, 0, -0.75f}, hi{0.75f, 2.2f, 0.75f};
    for (int i = 0; i < 120; ++i) {
        e.pasos();
        mas_lejos = std::max(mas_lejos, v->position().x);
        // Checked on every frame, so that passing through the block for a moment would also be
        // noticed.
        ASSERT_LT(hundido(v, lo, hi), 0.01f) << i;
    }
    // His centre stops one radius short of the face at x = -0.75. The two-sided check also proves
    // that he did reach the mound.
    EXPECT_NEAR(mas_lejos, -0.75f - Velandro::RADIO, 0.05f);
    EXPECT_FALSE(v->muerto);
    EXPECT_FALSE(t->golpeo());
    // Once it has sunk he walks on through its spot.
    e.pasos(7 * 60 - 150 + 40);
    EXPECT_GT(v->position().x, 1.0f);
}
