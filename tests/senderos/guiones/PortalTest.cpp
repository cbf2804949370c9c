/*
 * Checks the portal through its life: it grows to full size, waits, opens, and can then be crossed
 * once by the player. A test places it in a small scene, advances it frame by frame and reads its
 * parts, its clock and its state. Crossings are counted by the scene's context and sounds by the
 * scene, so that a repeated crossing would show in both. Times are counted from the moment it is
 * placed, so a player has to be in position beforehand.
 */
#include "senderos/guiones/Portal.h"

#include "comun/Colores.h"
#include "comun/Sonido.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "tests/senderos/guiones/UtileriaDePrueba.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

using comun::Sonido;
using glm::vec3;
using senderos::Portal;
using senderos::Velandro;
using testing_support::partes;
using utileria_prueba::Escena;

namespace {

constexpr float TAU = glm::two_pi<float>();

// The portal as the world opens it: on the floor where the boss fell, then the player.
Portal* portal(Escena& e, const vec3& en, Velandro* jugador) {
    // The player is given after the portal is in the scene, and may be null.
    Portal* p = e.poner(std::make_unique<Portal>(*e.contexto), en);
    p->jugador = jugador;
    return p;
}

void mismo(const vec3& a, const vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Frames of 1/60 s from the portal's appearing until it opens: 0.55 + 0.8 s.
constexpr int HASTA_ABRIR = 81;

// The player is set 0.05 above the floor and given 5 frames to settle. This happens before the
// portal exists, so those frames do not count toward its opening.
struct EnElPiso {
    Escena e;
    Velandro* v;
    explicit EnElPiso(const vec3& en) {
        e.piso();
        v = e.jugador(en + vec3(0, 0.05f, 0));
        e.pasos(5);
    }
};

} // namespace

// ---------------------------------------------------------------- look

TEST(Portal, ARingOfTwentyStonesRoundAGlowingOpeningWithItsLightToTheSouth) {
    Escena e;
    Portal* p = portal(e, {10, 0, 20}, nullptr);
    e.pasos();
    const auto piezas = partes(*p);
    // Twenty stones and the opening, in that order: the loop and piezas[20] below rely on it. The
    // light is checked apart.
    ASSERT_EQ(piezas.size(), 21u);
    for (int i = 0; i < 20; ++i) {
        const auto* b = piezas[size_t(i)];
        // Stones are 18 degrees apart.
        const float a = float(i) * TAU / 20.0f;
        // On the ellipse round 1.55 up: 1.05 to each side, 1.45 up and down, in the x–y plane.
        const vec3 q = b->position();
        EXPECT_NEAR((q.x / 1.05f) * (q.x / 1.05f) + ((q.y - 1.55f) / 1.45f) * ((q.y - 1.55f) / 1.45f), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(q.z, 0.0f);
        mismo(b->scale(), {0.34f, 0.34f, 0.38f});
        // The remainder makes angles that differ by whole turns equal, so the sign or range of the
        // stored rotation does not matter.
        EXPECT_NEAR(std::remainder(b->rotation().z - a, TAU), 0.0f, 1e-4f);  // turned to follow the ring
        // The shade varies round the ring: the stone at angle 0 is not darkened, and the one at 90
        // degrees gets the full 0.12, since sin(270°) is -1.
        mismo(vec3(b->material()->color), comun::Colores::oscurecer(Portal::PIEDRA, 0.12f * std::abs(std::sin(3.0f * a))));
    }
    // The opening: a flattened sphere just behind the ring, transparent and glowing.
    engine::MeshInstance3D* boca = p->boca();
    ASSERT_EQ(boca, piezas[20]);
    EXPECT_FLOAT_EQ(boca->position().y, 1.55f);
    EXPECT_FLOAT_EQ(boca->position().z, -0.12f);
    EXPECT_FLOAT_EQ(boca->scale().z, 0.22f);
    const engine::Material& m = *boca->material();
    mismo(vec3(m.color), Portal::LUZ);
    EXPECT_FLOAT_EQ(m.color.w, 0.85f);
    EXPECT_TRUE(m.is_transparent());
    mismo(m.emission, Portal::LUZ);
    EXPECT_FLOAT_EQ(m.emission_energy, 3.0f);
    // The light: 1.55 up and 1.2 in front, on the south (+z) side.
    engine::PointLight3D* luz = p->luz();
    ASSERT_NE(luz, nullptr);
    mismo(luz->position(), {0.0f, 1.55f, 1.2f});
    mismo(luz->color, Portal::LUZ);
    EXPECT_FLOAT_EQ(luz->range, 12.0f);
}

// ---------------------------------------------------------------- appearing

TEST(Portal, GrowsFromATwentiethToFullSizeIn055sWithAnOvershootThenOpens08sLater) {
    Escena e;
    Portal* p = portal(e, {0, 0, 0}, nullptr);
    EXPECT_FLOAT_EQ(p->tamano(), 0.05f);
    EXPECT_FALSE(p->abierto);
    float mayor = 0.0f;
    for (int i = 0; i < 33; ++i) {  // 0.55 s
        e.pasos();
        // The peak falls somewhere inside the growth, so it is gathered over all 33 frames.
        mayor = std::max(mayor, p->tamano());
        EXPECT_NEAR(p->cuerpo()->scale().x, p->tamano(), 1e-5f);
        EXPECT_NEAR(p->cuerpo()->scale().y, p->tamano(), 1e-5f);
    }
    EXPECT_GT(mayor, 1.05f);  // the back curve goes past full size
    EXPECT_FLOAT_EQ(p->tamano(), 1.0f);
    EXPECT_FALSE(p->abierto);
    // 81 - 33 - 1 = 47 frames bring it to the last one before the opening; the single frame after
    // that must open it.
    e.pasos(HASTA_ABRIR - 33 - 1);
    EXPECT_FALSE(p->abierto);
    e.pasos();
    EXPECT_TRUE(p->abierto);
    e.pasos(30);
    EXPECT_FLOAT_EQ(p->tamano(), 1.0f);
}

// The pulse is on the opening and the light, the sway on the whole body. Both are worked out from
// the portal's own clock, so the test needs no count of frames. The light runs between 2.6 and
// 4.4, and the opening's depth does not pulse.
TEST(Portal, ItPulsesAndSways) {
    Escena e;
    Portal* p = portal(e, {0, 0, 0}, nullptr);
    e.pasos(HASTA_ABRIR);
    for (int i = 0; i < 60; ++i) {
        e.pasos();
        const float t = float(p->reloj());
        const float pulso = 1.0f + 0.06f * std::sin(2.6f * t);
        EXPECT_NEAR(p->boca()->scale().x, 1.55f * pulso, 1e-4f);
        EXPECT_NEAR(p->boca()->scale().y, 2.55f * pulso, 1e-4f);
        EXPECT_NEAR(p->boca()->scale().z, 0.22f, 1e-5f);
        EXPECT_NEAR(p->luz()->energy, 3.5f + 0.9f * std::sin(2.6f * t), 1e-4f);
        EXPECT_NEAR(p->cuerpo()->rotation().y, 0.1f * std::sin(0.7f * t), 1e-4f);
    }
}

// ---------------------------------------------------------------- crossing

TEST(Portal, TouchingItBeforeItOpensDoesNothingThenTheOpenPortalIsCrossedOnce) {
    // He is 0.5 m from the centre, well within reach from the start, so the opening alone decides
    // when he crosses.
    EnElPiso s({0.4f, 0, 0.3f});
    Portal* p = portal(s.e, {0, 0, 0}, s.v);
    // Through its growth and the 0.8 s after, he stands in it: nothing.
    s.e.pasos(HASTA_ABRIR);
    EXPECT_EQ(s.e.contexto->portales_cruzados, 0);
    EXPECT_EQ(s.e.veces(&Sonido::victoria), 0);
    EXPECT_FALSE(p->usado());
    ASSERT_TRUE(p->abierto);
    // Open: the next frame he crosses it.
    s.e.pasos();
    EXPECT_EQ(s.e.contexto->portales_cruzados, 1);
    EXPECT_EQ(s.e.veces(&Sonido::victoria), 1);
    EXPECT_TRUE(p->usado());
    // Staying in it does nothing more.
    s.e.pasos(60);
    EXPECT_EQ(s.e.contexto->portales_cruzados, 1);
    EXPECT_EQ(s.e.veces(&Sonido::victoria), 1);
}

TEST(Portal, OnceUsedTouchingItASecondTimeDoesNothing) {
    // He starts 5 m to the west, out of reach, so the open portal waits unused until he walks.
    EnElPiso s({-5.0f, 0, 0});
    Portal* p = portal(s.e, {0, 0, 0}, s.v);
    s.e.pasos(HASTA_ABRIR + 5);
    EXPECT_EQ(s.e.contexto->portales_cruzados, 0);
    // He walks in, through, away and back.
    s.e.pulsar("derecha");
    // Two seconds take him from -5 past +5, through the centre. The way back passes it again, and
    // going below -2 shows that he did.
    s.e.pasos(120);
    EXPECT_GT(s.v->position().x, 5.0f);
    EXPECT_EQ(s.e.contexto->portales_cruzados, 1);
    s.e.soltar("derecha");
    s.e.pulsar("izquierda");
    s.e.pasos(120);
    EXPECT_LT(s.v->position().x, -2.0f);
    EXPECT_TRUE(p->usado());
    EXPECT_EQ(s.e.contexto->portales_cruzados, 1);
    EXPECT_EQ(s.e.veces(&Sonido::victoria), 1);
}

// The reach is a circle on the ground: 1.4 along x is outside, while (0.9, 0.8) is inside at about
// 1.2. Height is limited apart, so with the portal 2.7 below he is out of reach although nearly
// above it.
TEST(Portal, ItsReachIs13mAcrossAnd26mUpOrDown) {
    {
        EnElPiso s({1.4f, 0, 0});
        portal(s.e, {0, 0, 0}, s.v);
        // Half a second more than needed, so that a late crossing would be seen. The case within
        // reach needs a single frame after the opening.
        s.e.pasos(HASTA_ABRIR + 30);
        EXPECT_EQ(s.e.contexto->portales_cruzados, 0);
    }
    {
        EnElPiso s({0.9f, 0, 0.8f});
        portal(s.e, {0, 0, 0}, s.v);
        s.e.pasos(HASTA_ABRIR + 1);
        EXPECT_EQ(s.e.contexto->portales_cruzados, 1);
    }
    {
        EnElPiso s({0.2f, 0, 0});
        portal(s.e, {0, -2.7f, 0}, s.v);
        s.e.pasos(HASTA_ABRIR + 30);
        EXPECT_EQ(s.e.contexto->portales_cruzados, 0);
    }
}

// A missing player does not hold up the opening; the portal just has no one to cross it.
TEST(Portal, WithoutAPlayerItOpensAndWaits) {
    Escena e;
    Portal* p = portal(e, {0, 0, 0}, nullptr);
    e.pasos(HASTA_ABRIR + 60);
    EXPECT_TRUE(p->abierto);
    EXPECT_FALSE(p->usado());
    EXPECT_EQ(e.contexto->portales_cruzados, 0);
}
