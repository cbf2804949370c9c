/*
 * Flies projectiles through a small test scene, one 1/60 s frame at a time, and checks their look,
 * path, lifetime and contact with the player. Each flight test launches through lanzar and holds
 * the projectile by a reference that turns false once it is gone, so the reference itself is the
 * test for still being there. Positions are compared with closed formulas of the elapsed time. Two
 * separate times matter: the flight clock stops during a pause or a hit stop, while the 4 s of
 * life run on.
 */
#include "senderos/guiones/Proyectil.h"

#include "comun/Congelador.h"
#include "comun/Sonido.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "tests/senderos/guiones/UtileriaDePrueba.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using comun::Sonido;
using glm::vec3;
using senderos::Proyectil;
using senderos::Velandro;
using utileria_prueba::Escena;

namespace {

// A projectile as a boss throws it: kind and place, added, then its velocity,
// weave and target.
engine::Ref<Proyectil> lanzar(Escena& e, const vec3& desde, const vec3& vel, float serpentea = 0.0f,
                              Velandro* jugador = nullptr, std::string tipo = "fuego") {
    // The scene owns the projectile, so callers get a checked reference rather than a bare pointer
    // that would dangle after it goes. The motion fields are set after it joins the tree but
    // before any frame runs, so the first step already sees them.
    Proyectil* p = e.poner(std::make_unique<Proyectil>(std::move(tipo)), desde);
    p->vel = vel;
    p->serpentea = serpentea;
    p->jugador = jugador;
    return engine::Ref<Proyectil>(p);
}

// Compares component by component, so a failure shows which axis is off. A tolerance of 0 demands
// exact equality, which the tests for a frozen projectile use.
void mismo(const vec3& a, const vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Frames of 1/60 s in its 4.0 s.
constexpr int VIDA = 240;

} // namespace

// ---------------------------------------------------------------- look

TEST(Proyectil, EachKindGlowsInItsColourAnyOtherIsFire) {
    mismo(Proyectil::color_de("fuego"), {0.91f, 0.34f, 0.16f}, 1e-6f);
    mismo(Proyectil::color_de("onda"), {0.66f, 0.94f, 0.9f}, 1e-6f);
    mismo(Proyectil::color_de("oscuro"), {0.62f, 0.14f, 0.1f}, 1e-6f);
    // An unlisted kind must fall back to the colour of "fuego", not to black or an error.
    mismo(Proyectil::color_de("chispa"), {0.91f, 0.34f, 0.16f}, 1e-6f);
    EXPECT_EQ(Proyectil().tipo, "fuego");

    Escena e;
    auto p = lanzar(e, {0, 1, 0}, {0, 0, 0}, 0, nullptr, "onda");
    ASSERT_NE(p->bola(), nullptr);
    // A sphere 2 × radio across, its kind's colour glowing at 2.2, no boost.
    mismo(p->bola()->scale(), vec3(0.6f), 1e-5f);
    const engine::Material& m = *p->bola()->material();
    mismo(vec3(m.color), Proyectil::color_de("onda"), 1e-6f);
    mismo(m.emission, Proyectil::color_de("onda"), 1e-6f);
    EXPECT_FLOAT_EQ(m.emission_energy, 2.2f);
    ASSERT_NE(p->luz(), nullptr);
    mismo(p->luz()->color, Proyectil::color_de("onda"), 1e-6f);
    EXPECT_FLOAT_EQ(p->luz()->energy, 1.4f);
    EXPECT_FLOAT_EQ(p->luz()->range, 3.2f);
    EXPECT_FLOAT_EQ(p->radio, 0.3f);
    EXPECT_FLOAT_EQ(p->serpentea, 0.0f);
}

// ---------------------------------------------------------------- flight

TEST(Proyectil, WithoutWeaveItFliesStraightAtItsVelocity) {
    Escena e;
    const vec3 desde{2, 1.5f, -3};
    auto p = lanzar(e, desde, {6, 0, -2});
    // Checking each frame, not just the last, catches a path that strays and comes back. After
    // frame 30, for example, it must be at (5, 1.5, -4).
    for (int i = 1; i <= 60; ++i) {
        e.pasos();
        mismo(p->position(), desde + vec3(6, 0, -2) * (float(i) / 60.0f));
    }
    mismo(p->centro(), p->position());
}

TEST(Proyectil, ThrownWithWeave09ItSwings09mToEachSideAbout11TimesASecond) {
    Escena e;
    const vec3 desde{0, 1, 0};
    auto p = lanzar(e, desde, {0, 0, 5}, 0.9f);  // flying south: it weaves along x
    float mayor = 0.0f, menor = 0.0f;
    int cruces = 0;
    float antes = 0.0f;
    for (int i = 1; i <= 120; ++i) {
        e.pasos();
        const float t = float(i) / 60.0f;
        const float lado = p->position().x - desde.x;
        // The sideways offset is a pure sine of the flight time, measured from the launch line. At
        // frame 15, t = 0.25 and 0.9 × sin(1.75) is about 0.886.
        EXPECT_NEAR(lado, 0.9f * std::sin(7.0f * t), 1e-4f);
        EXPECT_NEAR(p->position().z, desde.z + 5.0f * t, 1e-4f);  // its path runs on straight
        EXPECT_FLOAT_EQ(p->position().y, 1.0f);
        mayor = std::max(mayor, lado);
        menor = std::min(menor, lado);
        // The first frame is skipped because antes still holds its starting 0, which counts as not
        // positive and would add a false crossing. The real ones fall at multiples of π / 7 s:
        // 0.45, 0.90, 1.35 and 1.80; the next, at 2.24, is past the 2 s.
        if (i > 1 && (lado > 0) != (antes > 0)) ++cruces;
        antes = lado;
    }
    EXPECT_NEAR(mayor, 0.9f, 0.01f);
    EXPECT_NEAR(menor, -0.9f, 0.01f);
    // 7 rad/s: 2 s hold 14 / (2π) ≈ 2.2 swings, each crossing its path twice.
    EXPECT_EQ(cruces, 4);
    mismo(p->eje(), {1, 0, 0}, 1e-6f);
}

TEST(Proyectil, TheWeaveAxisIsTheHorizontalPerpendicularOfTheLaunchVelocity) {
    Escena e;
    auto p = lanzar(e, {0, 1, 0}, {3, -1, 4}, 0.5f);
    e.pasos();
    // The axis is (z, 0, -x) of the velocity, made unit length. From (3, -1, 4) it is (4, 0, -3) /
    // 5 = (0.8, 0, -0.6), and the vertical part plays no role.
    mismo(p->eje(), glm::normalize(vec3(4, 0, -3)), 1e-6f);
    // A velocity its thrower changes later does not turn the weave.
    p->vel = {0, 0, 7};
    e.pasos();
    // Worked out afresh from (0, 0, 7), the axis would be (1, 0, 0), so this shows that the first
    // one is kept.
    mismo(p->eje(), glm::normalize(vec3(4, 0, -3)), 1e-6f);
}

TEST(Proyectil, WithNoHorizontalVelocityThereIsNoWeave) {
    Escena e;
    const vec3 desde{1, 6, 1};
    auto p = lanzar(e, desde, {0, -3, 0}, 0.9f);
    for (int i = 1; i <= 40; ++i) {
        e.pasos();
        EXPECT_FLOAT_EQ(p->position().x, 1.0f);
        EXPECT_FLOAT_EQ(p->position().z, 1.0f);
        EXPECT_NEAR(p->position().y, 6.0f - 3.0f * float(i) / 60.0f, 1e-4f);
    }
    // A purely vertical velocity has no horizontal direction to normalise, so the axis has to stay
    // exactly zero. A division by that zero length would give NaN and fail here.
    mismo(p->eje(), vec3(0.0f), 0.0f);
}

TEST(Proyectil, ItFliesThroughWallsAndFloors) {
    Escena e;
    e.piso();
    e.caja({2, 0, -3}, {3, 4, 3});
    auto p = lanzar(e, {0, 1, 0}, {6, -1, 0});
    // In 1.5 s it covers 9 m along x and sinks 1.5 m, passing through the box between x = 2 and 3
    // at a height well inside it.
    e.pasos(90);
    ASSERT_TRUE(p);
    mismo(p->position(), {9, -0.5f, 0});
}

// ---------------------------------------------------------------- its 4 s

TEST(Proyectil, OneThatMissesIsGoneAfter4sWhereverItIs) {
    Escena e;
    auto p = lanzar(e, {0, 1, 0}, {8, 0, 0});
    // Stopping one frame short pins the end to the exact frame: alive after 239, gone after 240.
    e.pasos(VIDA - 1);
    ASSERT_TRUE(p);
    e.pasos();
    EXPECT_FALSE(p);
}

TEST(Proyectil, Its4sRunOnThroughAPause) {
    Escena e;
    auto p = lanzar(e, {0, 1, 0}, {8, 0, 0});
    e.pasos(60);
    const vec3 donde = p->position();
    e.tree.set_paused(true);
    // 60 flying frames and 179 paused ones make 239, so the next frame is the last even though the
    // tree is still paused.
    e.pasos(VIDA - 61);
    ASSERT_TRUE(p);
    mismo(p->position(), donde, 0.0f);  // paused: it does not fly
    e.pasos();
    EXPECT_FALSE(p);
}

TEST(Proyectil, DuringAHitStopItFreezesInTheAirAndIts4sStillRunOut) {
    Escena e;
    auto p = lanzar(e, {0, 1, 0}, {8, 0, 2}, 0.9f);
    e.pasos(30);
    const vec3 donde = p->position();
    const double reloj = p->reloj();
    // The freeze has to outlast the 210 frames of life that remain, or the projectile would move
    // again before the exact comparison below.
    e.congelador->golpe(10.0);
    e.pasos(VIDA - 31);
    ASSERT_TRUE(p);
    mismo(p->position(), donde, 0.0f);
    // The weave follows this clock, so it must stand still with the position; otherwise the
    // projectile would jump sideways when the freeze ended.
    EXPECT_DOUBLE_EQ(p->reloj(), reloj);
    e.pasos();
    EXPECT_FALSE(p);
}

// ---------------------------------------------------------------- the player

TEST(Proyectil, OneThatTouchesThePlayerHurtsHimAndGoes) {
    Escena e;
    e.piso();
    Velandro* v = e.jugador({4, 0.05f, 0});
    // A few frames let the player settle on the floor before the throw.
    e.pasos(5);
    auto p = lanzar(e, {0, 0.8f, 0}, {6, 0, 0}, 0, v);
    vec3 ultimo{0.0f};
    for (int i = 0; i < 60 && p; ++i) {
        // The place is saved before the step because the projectile may be gone after it. At 6 m/s
        // a step is 0.1 m, so the last saved distance lies between 1.0 and about 1.1, which sets
        // the tolerance below.
        ultimo = p->position();
        e.pasos();
    }
    EXPECT_FALSE(p);
    EXPECT_TRUE(v->muerto);
    EXPECT_EQ(e.contexto->vidas_perdidas, 1);
    // It touched him at its reach: 0.3 + 0.7 from his middle, 0.8 over his feet.
    EXPECT_NEAR(v->position().x - ultimo.x, 1.0f, 0.11f);
}

TEST(Proyectil, ItHitsOnlyOnce) {
    Escena e;
    e.piso();
    Velandro* v = e.jugador({3, 0.05f, 0});
    e.pasos(5);
    // With the shield the hit is absorbed and he lives, so the sound of the blow can be counted
    // over the whole run.
    v->dar_escudo();
    auto p = lanzar(e, {0, 0.8f, 0}, {6, 0, 0}, 0, v);
    bool tocado = false;
    for (int i = 0; i < 90; ++i) {
        e.pasos();
        if (!p) tocado = true;
        // Shielded again and open to hits: a second hit would sound again.
        v->invulnerable = 0;
        v->dar_escudo();
    }
    EXPECT_TRUE(tocado);
    EXPECT_FALSE(v->muerto);
    // The 90 frames are enough to carry a surviving projectile right across him, from x = 0 to 9,
    // so one sound means it left at its first touch.
    EXPECT_EQ(e.veces(&Sonido::golpe), 1);
}

TEST(Proyectil, OneThatPassesOverThePlayerMissesHim) {
    Escena e;
    e.piso();
    Velandro* v = e.jugador({3, 0.05f, 0});
    e.pasos(5);
    auto p = lanzar(e, {0, 2.6f, 0}, {6, 0, 0}, 0, v);  // 1.75 over his middle
    e.pasos(90);
    // 90 frames are well under its life of 240, so it must still exist here; had it gone, contact
    // would be the cause.
    EXPECT_TRUE(p);
    EXPECT_FALSE(v->muerto);
    EXPECT_EQ(e.contexto->vidas_perdidas, 0);
}
