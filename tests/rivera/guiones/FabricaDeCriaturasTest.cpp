/*
 * Makes creatures through the factory in the fake world and checks the state they are handed over
 * in. Most expectations are read straight after the call, before any frame, so they describe what
 * the factory and entering the tree do by themselves. A single frame is then run where the
 * creature's first step matters. The player is kept at x = 0, far from everything made here.
 */
#include "rivera/guiones/FabricaDeCriaturas.h"

#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Jefe.h"
#include "tests/rivera/guiones/CriaturasDePrueba.h"

#include <gtest/gtest.h>

namespace {

using criaturas_rivera::Escena;
using glm::vec3;
using rivera::FabricaDeCriaturas;

TEST(FabricaRivera, ACritterEntersWithItsKindAndBehaviourAndIsThenGivenItsSpeedAndThePlayer) {
    Escena e;
    e.poner_jugador({0.0f, 2.0f, 0.0f});
    const FabricaDeCriaturas fabrica(*e.mundo, *e.mundo, e.jugador);
    rivera::Bicho& b = fabrica.bicho("tatu", "embiste", {40.0f, 2.0f, -0.5f}, -0.7f);
    EXPECT_EQ(b.parent(), e.mundo);
    EXPECT_EQ(b.clase, "tatu");
    EXPECT_EQ(b.modo, "embiste");
    EXPECT_EQ(b.vel, -0.7f);
    EXPECT_EQ(b.jugador.get(), e.jugador);
    // These two hold only if the critter was placed before it was added to the world; added first,
    // it would have noted the origin.
    EXPECT_EQ(b.base_y, 2.0f) << "it noted where it entered";
    EXPECT_EQ(b.x0, 40.0f);
    EXPECT_FLOAT_EQ(b.alto(), 0.62f) << "its body is its kind's";
    EXPECT_FALSE(b.visible());
    e.pasos();
    EXPECT_FALSE(b.despierto()) << "40 away, asleep";
}

TEST(FabricaRivera, AReleasedFlierIsAwakeAtOnce) {
    Escena e;
    e.poner_jugador({0.0f, 2.0f, 0.0f});
    const FabricaDeCriaturas fabrica(*e.mundo, *e.mundo, e.jugador);
    rivera::Bicho& b = fabrica.soltar("malavision", {40.0f, 4.0f, -0.5f}, 2.67f);
    // The distance is the same 40 that leaves the critter above asleep, and no frame has run, so
    // being awake comes from the release itself.
    EXPECT_TRUE(b.despierto());
    EXPECT_TRUE(b.visible());
    EXPECT_EQ(b.modo, "vuela");
    EXPECT_EQ(e.veces(&comun::Sonido::vo_malavision), 1);
}

TEST(FabricaRivera, ABossIsGivenItsLifeAndSpanAndASplitOffAoAoHalvesNothingButItsSize) {
    Escena e;
    e.poner_jugador({0.0f, 2.0f, 0.0f});
    const FabricaDeCriaturas fabrica(*e.mundo, *e.mundo, e.jugador);
    rivera::Jefe& j = fabrica.jefe("aoao", {30.0f, 2.0f, -0.5f}, 3, 12.0f, 48.0f);
    EXPECT_EQ(j.hp(), 3);
    EXPECT_EQ(j.maximo(), 3);
    EXPECT_EQ(j.arena_x0, 12.0f);
    EXPECT_EQ(j.arena_x1, 48.0f);
    EXPECT_EQ(j._piso, 2.0f);
    EXPECT_FALSE(j.despierto());

    // Life 2 of 3 tells the two numbers apart: the split-off one takes the current 2 as both its
    // life and its maximum.
    j.poner_vida(2, 3);
    j.set_position({30.0f, 3.5f, -0.5f});  // in mid-jump
    rivera::Jefe& menor = fabrica.partir_aoao(j);
    EXPECT_EQ(menor.position(), vec3(31.2f, 3.5f, -0.5f));
    EXPECT_EQ(menor._piso, 3.5f) << "its floor is where it was made";
    EXPECT_EQ(menor.hp(), 2);
    EXPECT_EQ(menor.maximo(), 2);
    EXPECT_TRUE(menor.menor);
    EXPECT_TRUE(menor.despierto());
    EXPECT_TRUE(menor.visible());
    EXPECT_NEAR(menor.scale().x, FabricaDeCriaturas::ESCALA_AOAO, 1e-6f);
    EXPECT_EQ(menor.arena_x0, 12.0f);
    j.poner_vida(0, 3);
    // A parent at zero life would otherwise hand on zero, and the new boss would start out dead.
    EXPECT_EQ(fabrica.partir_aoao(j).hp(), 1) << "at least one";
    e.pasos();
    EXPECT_TRUE(e.mundo->avisos.empty()) << "a split-off one presents nothing";
}

} // namespace
