/*
 * Runs the pickup in small scenes and checks how it looks, how it bobs and how it is taken. Each
 * test builds its own Escena, places pickups with tomable() and advances time with pasos(). What a
 * taking did is then read back from the scene: the world context's counter, cell list, dust points
 * and call log, and the sound output. A taken pickup goes away, so tests that outlive it watch it
 * through an engine::Ref, which turns false, and not through the raw pointer.
 */
#include "tests/senderos/guiones/PremiosDePrueba.h"

#include "engine/physics/CharacterBody.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Camera3D.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using premios::Escena;
using senderos::Celda;
using senderos::Tomable;
using senderos::Velandro;

namespace {

// A tiny kinematic character (a box 2 cm across) to probe the trigger's reach.
engine::CharacterBody* sonda(Escena& e, const glm::vec3& en) {
    // set_box takes full edge lengths: the faces lie 0.01 from the centre, an offset the reach
    // tests below have to allow for.
    auto* c = e.mundo->add<engine::CharacterBody>("Sonda");
    c->set_box(glm::vec3(0.02f));
    c->set_position(en);
    return c;
}

} // namespace

// ---------------------------------------------------------------- look

TEST(Tomable, IsASmallGlowingCornCobOfEightSidesThatEveryPickupShares) {
    Escena e;
    Tomable* a = e.tomable({0, 0.7f, 0});
    Tomable* b = e.tomable({3.6f, 0.7f, 0});
    ASSERT_NE(a->mazorca(), nullptr);
    // Radius 0.1 at the top and 0.16 at the bottom, 0.56 high, 8 sides. Sharing this mesh and the
    // material is what lets the next test expect a single draw.
    EXPECT_EQ(a->mazorca()->mesh(), engine::primitives::cylinder(0.1f, 0.16f, 0.56f, 8));
    EXPECT_EQ(a->mazorca()->mesh(), b->mazorca()->mesh());
    EXPECT_EQ(a->mazorca()->material(), b->mazorca()->material());  // one material for all

    // The largest x is the full 0.16 because the eight-sided ring has a corner on the x axis;
    // turned by half a side it would be 0.16 × cos 22.5°, about 0.148.
    const engine::Aabb caja = a->mazorca()->mesh()->bounds();
    EXPECT_NEAR(caja.max.y - caja.min.y, 0.56f, 1e-5f);
    EXPECT_NEAR(caja.max.x, 0.16f, 1e-5f);  // widest at the bottom

    const engine::Material& m = *a->mazorca()->material();
    EXPECT_EQ(glm::vec3(m.color), glm::vec3(0.988f, 0.808f, 0.259f));  // corn gold, no boost
    EXPECT_EQ(m.emission, glm::vec3(0.988f, 0.808f, 0.259f));
    EXPECT_FLOAT_EQ(m.emission_energy, 0.6f);
    EXPECT_FALSE(m.is_transparent());
    EXPECT_EQ(a->tipo, "avati");
    EXPECT_EQ(a->celda, Celda(3, 4));
}

TEST(Tomable, AnyNumberOfPickupsDrawsInOneInstancedCall) {
    Escena e;
    auto* camara = e.mundo->add<engine::Camera3D>("Camara");
    camara->set_position({0, 3, 12});
    camara->look_at({0, 0.7f, 0});
    // x runs from −1.5 to 1.5 and z from 0 to −2, a block of four by three in front of the camera;
    // a culled pickup would lower the instance count.
    for (int i = 0; i < 12; ++i) e.tomable({float(i % 4) - 1.5f, 0.7f, -float(i / 4)});
    engine::Renderer renderer(e.tree, std::make_unique<engine::NullBackend>());
    renderer.draw_frame();
    const auto& lista = static_cast<engine::NullBackend&>(renderer.backend()).screen_view();
    ASSERT_EQ(lista.opaque.size(), 1u);
    EXPECT_EQ(lista.opaque[0].instance_count, 12u);
}

// ---------------------------------------------------------------- motion

TEST(Tomable, BobsRoundItsHeightOutOfStepWithItsNeighboursAndTurns) {
    Escena e;
    const glm::vec3 p{2.0f, 0.7f, 1.5f};
    Tomable* t = e.tomable(p);
    EXPECT_FLOAT_EQ(t->altura_base(), 0.7f);
    // Here the clock starts at 3.5 × 0.35 = 1.225; the neighbour's starts at 7.1 × 0.35 = 2.485,
    // which puts their bobs out of step.
    EXPECT_DOUBLE_EQ(t->reloj(), (2.0 + 1.5) * 0.35);  // (x + z) × 0.35
    Tomable* vecino = e.tomable({5.6f, 0.7f, 1.5f});
    EXPECT_NE(t->reloj(), vecino->reloj());

    for (int n = 1; n <= 90; ++n) {
        e.pasos();
        const double reloj = (2.0 + 1.5) * 0.35 + n * premios::DT;
        ASSERT_NEAR(t->reloj(), reloj, 1e-9);
        ASSERT_NEAR(t->position().y, 0.7f + 0.12f * std::sin(2.2 * reloj), 1e-5f) << "frame " << n;
        ASSERT_FLOAT_EQ(t->position().x, p.x);
        ASSERT_FLOAT_EQ(t->position().z, p.z);
        // The cob turns about the vertical at 2.4 rad/s and stays upright.
        const glm::vec3 frente = t->mazorca()->transform().basis * glm::vec3(0, 0, 1);
        // The turn starts from zero and leaves out the phase taken from the position, unlike the
        // bob. remainder folds the angle into −π to π, the range atan2 returns.
        const double giro = std::remainder(2.4 * n * premios::DT, 2 * std::numbers::pi);
        ASSERT_NEAR(std::atan2(frente.x, frente.z), giro, 1e-4) << "frame " << n;
        ASSERT_NEAR((t->mazorca()->transform().basis * glm::vec3(0, 1, 0)).y, 1.0f, 1e-6f);
    }
}

TEST(Tomable, GoesOnBobbingThroughTheHitStopButNotWhilePaused) {
    Escena e;
    Tomable* t = e.tomable({0, 0.7f, 0});
    e.congelador->golpe(1.0);
    const double antes = t->reloj();
    e.pasos(10);
    EXPECT_NEAR(t->reloj(), antes + 10 * premios::DT, 1e-9);

    e.tree.set_paused(true);
    const double pausado = t->reloj();
    const float altura = t->position().y;
    e.pasos(10);
    EXPECT_EQ(t->reloj(), pausado);
    EXPECT_EQ(t->position().y, altura);
}

// ---------------------------------------------------------------- taking it

TEST(Tomable, ThePlayerTakesItOnceSoundingGivingOneAvatiMarkingItsCellAndRaisingDust) {
    Escena e;
    e.piso();
    Tomable* t = e.tomable({0, 0.7f, -3.0f}, {7, 2});
    engine::Ref<engine::Node> queda(t);
    Velandro* v = e.jugador({0, 0.05f, 0});
    e.pasos(10);
    EXPECT_EQ(e.mundo->avati, 0);
    EXPECT_EQ(e.avatis(), 0);

    // Walking toward it (no camera: forward is −z) until it goes.
    e.pulsar("adelante");
    int n = 0;
    while (queda && n < 120) {
        e.pasos();
        ++n;
    }
    ASSERT_FALSE(queda) << "never taken";
    // The capsule's side (radius 0.34) meets the sphere (0.85) about 1.19 short of it.
    EXPECT_NEAR(v->position().z, -3.0f + 1.19f, 0.15f);

    // Added to the avatí, then the cell, then the dust.
    EXPECT_EQ(e.mundo->llamadas, (std::vector<std::string>{"avati 1", "tomar 7,2", "polvo"}));
    EXPECT_EQ(e.mundo->avati, 1);
    ASSERT_EQ(e.mundo->polvos.size(), 1u);
    EXPECT_NEAR(e.mundo->polvos[0].z, -3.0f, 1e-5f);
    EXPECT_NEAR(e.mundo->polvos[0].y, 0.7f, 0.121f);  // where it stood in its bob
    EXPECT_EQ(e.avatis(), 1);

    // Nothing more, however long he stands there.
    e.soltar("adelante");
    e.pasos(60);
    EXPECT_EQ(e.mundo->avati, 1);
    EXPECT_EQ(e.avatis(), 1);
}

TEST(Tomable, ItsSoundIsBothTonesOfTheAvatiPop) {
    Escena e;
    Tomable* t = e.tomable({0, 0.7f, 0});
    engine::Ref<engine::Node> queda(t);
    EXPECT_FALSE(t->tomado());
    sonda(e, {0, 0.7f, 0});
    e.pasos();
    EXPECT_FALSE(queda);
    EXPECT_EQ(e.mundo->avati, 1);
    e.pasos(2);  // the second tone follows 0.008 s later
    ASSERT_EQ(e.salida.toques.size(), 2u);
    // The tones are synthesised again with the same arguments and compared sample by sample, which
    // for the noise one also needs muestras_onda to give the same noise at each call.
    EXPECT_EQ(e.salida.toques[0].buffer->samples, comun::Sonido::muestras_onda(2100, 0.035, "ruido", 0.55, -1500));
    EXPECT_EQ(e.salida.toques[1].buffer->samples, comun::Sonido::muestras_onda(560, 0.055, "triangle", 0.4, -260));
}

TEST(Tomable, ItsSphereReachesZeroPointEightFive) {
    for (float lejos : {0.84f, 0.86f}) {  // how far the probe's nearest face is from its centre
        Escena e;
        engine::Ref<engine::Node> t(e.tomable({0, 0.7f, 0}));
        engine::CharacterBody* c = sonda(e, {6, 0.7f, 0});
        e.pasos(2);
        // Adding half the box's width puts its near face at lejos: the centre goes to 0.85 for a
        // face at 0.84, which touches, and to 0.87 for 0.86, which does not.
        c->set_position({lejos + 0.01f, 0.7f, 0});
        e.pasos(2);
        EXPECT_EQ(!t, lejos < 0.85f) << lejos;
        EXPECT_EQ(e.mundo->avati, lejos < 0.85f ? 1 : 0) << lejos;
    }
}

TEST(Tomable, ItsSphereBobsWithIt) {
    // At the top of its bob the sphere reaches 0.12 higher.
    Escena e;
    Tomable* t = e.tomable({0, 0.7f, 0});
    engine::Ref<engine::Node> queda(t);
    // Already at its test height but 8 away in z, so it cannot touch while the bob rises.
    engine::CharacterBody* c = sonda(e, {0, 0.7f + 0.85f + 0.07f, 8});
    int n = 0;
    // At a sine of 0.9 the sphere has risen by 0.108 and its top stands at 1.658. The probe's
    // lower face will be at 1.61, out of reach of a sphere resting at 0.7, whose top is at 1.55.
    while (std::sin(2.2 * t->reloj()) < 0.9 && n < 600) {
        e.pasos();
        ++n;
    }
    ASSERT_LT(n, 600);
    c->set_position({0, 0.7f + 0.85f + 0.07f, 0});  // its lower face 0.91 above the base
    e.pasos();
    EXPECT_FALSE(queda);
}

TEST(Tomable, AnythingButAKinematicCharacterLeavesItStanding) {
    Escena e;
    Tomable* t = e.tomable({0, 0.7f, 0});
    engine::Ref<engine::Node> queda(t);
    // A solid box right through it, and another trigger on it.
    e.caja({-1, 0, -1}, {1, 1.5f, 1});
    auto* otro = e.mundo->add<engine::TriggerVolume>("Otro");
    otro->set_sphere(1.0f);
    otro->set_position({0, 0.7f, 0});
    e.pasos(30);
    // Told of them all the same: still nothing.
    engine::StaticBody* caja = e.caja({5, 0, 5}, {6, 1, 6});
    // Emitting the signal by hand goes round the physics, so the pickup's own handler has to
    // refuse a static body, another trigger and null.
    t->body_entered.emit(caja);
    t->body_entered.emit(otro);
    t->body_entered.emit(nullptr);
    e.pasos(2);
    ASSERT_TRUE(queda);
    EXPECT_FALSE(t->tomado());
    EXPECT_TRUE(e.mundo->llamadas.empty());
    EXPECT_EQ(e.avatis(), 0);
}

TEST(Tomable, TwoCharactersComingInAtOnceTakeItOnce) {
    Escena e;
    engine::Ref<engine::Node> t(e.tomable({0, 0.7f, 0}));
    engine::CharacterBody* a = sonda(e, {6, 0.7f, 0});
    engine::CharacterBody* b = sonda(e, {-6, 0.7f, 0});
    e.pasos();
    // Both probes enter between the same two steps, so the second may be reported while the pickup
    // still exists; the counts below must stay at one.
    a->set_position({0.3f, 0.7f, 0});
    b->set_position({-0.3f, 0.7f, 0});
    e.pasos(3);
    EXPECT_FALSE(t);
    EXPECT_EQ(e.mundo->avati, 1);
    EXPECT_EQ(e.mundo->tomados.size(), 1u);
    EXPECT_EQ(e.avatis(), 1);
}

TEST(Tomable, APickupWithoutACellStillPassesItsNoCellToTheWorld) {
    // The world ignores (−1, −1) in its taken set; the pickup just reports it.
    Escena e;
    e.tomable({0, 0.7f, 0}, {-1, -1});
    sonda(e, {0, 0.7f, 0});
    e.pasos();
    EXPECT_EQ(e.mundo->tomados, (std::vector<Celda>{{-1, -1}}));
    EXPECT_EQ(e.mundo->avati, 1);
}

TEST(Tomable, ADeadPlayerTakesNothing) {
    // Dead he leaves every layer, so no trigger sees him.
    Escena e;
    engine::Ref<engine::Node> t(e.tomable({0, 0.7f, -6}));
    // No floor is laid in this scene, so he drops from 6 past the pickup at 0.7, on the same
    // vertical.
    Velandro* v = e.jugador({0, 6, -6.0f});
    v->morir();
    e.pasos(60);  // falling straight through it
    // Being below −2 proves that he really passed the pickup's height; otherwise its survival
    // would say nothing.
    EXPECT_LT(v->position().y, -2.0f);
    EXPECT_TRUE(t);
    EXPECT_EQ(e.mundo->avati, 0);
}

// ---------------------------------------------------------------- a play

TEST(Tomable, RunningDownARowOfPickupsTakesEveryOneOnceAndLeavesTheOneAside) {
    Escena e;
    e.piso();
    std::vector<engine::Ref<engine::Node>> fila;
    // Pickups at z −3, −5, −7, −9 and −11, with cells numbered in running order, so the list of
    // taken cells also checks the order.
    for (int i = 0; i < 5; ++i) fila.emplace_back(e.tomable({0, 0.7f, -3.0f - 2.0f * float(i)}, {0, i}));
    engine::Ref<engine::Node> aparte(e.tomable({2.5f, 0.7f, -6.0f}, {9, 9}));  // a cell beside the run
    Velandro* v = e.jugador({0, 0.05f, 0});
    e.pasos(5);
    e.pulsar("adelante");
    while (v->position().z > -16.0f) e.pasos();
    e.soltar("adelante");
    e.pasos(30);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(fila[size_t(i)]) << i;
    EXPECT_TRUE(aparte);
    EXPECT_EQ(e.mundo->avati, 5);
    EXPECT_EQ(e.mundo->tomados, (std::vector<Celda>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(e.avatis(), 5);
}
