#include "senderos/guiones/Bandera.h"

#include "comun/Colores.h"
#include "comun/Sonido.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/PointLight3D.h"
#include "senderos/guiones/Utileria.h"
#include "tests/senderos/guiones/UtileriaDePrueba.h"
#include "tests/support/Partes.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

using comun::Sonido;
using glm::vec3;
using senderos::Bandera;
using senderos::Velandro;
using testing_support::partes;
using utileria_prueba::Escena;

namespace {

constexpr vec3 NARANJA{0.95f, 0.5f, 0.1f};

// A flag as the world makes it: colour first, then placed, added and given the player.
Bandera* bandera(Escena& e, const vec3& en, Velandro* jugador, vec3 color = Bandera::COLOR) {
    auto b = std::make_unique<Bandera>(*e.contexto);
    b->color = color;
    Bandera* puesta = e.poner(std::move(b), en);
    puesta->jugador = jugador;
    return puesta;
}

void mismo(const vec3& a, const vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The player standing on the floor at `en`, settled.
struct EnElPiso {
    Escena e;
    Velandro* v;
    explicit EnElPiso(const vec3& en = {0, 0, 0}) {
        e.piso();
        v = e.jugador(en + vec3(0, 0.05f, 0));
        e.pasos(5);
    }
};

} // namespace

// ---------------------------------------------------------------- look

TEST(Bandera, APolePlainStonesAGreyFurledClothAndADarkLightInTheFlagsColour) {
    Escena e;
    Bandera* b = bandera(e, {3.6f, 0, 7.2f}, nullptr, NARANJA);
    const auto p = partes(*b);
    ASSERT_EQ(p.size(), 8u);  // pole, six stones, cloth
    // The pole: 2.4 tall, radius 0.09 at its foot to 0.07 at its top.
    EXPECT_EQ(p[0]->mesh(), senderos::Utileria::cono(0.07f, 0.09f));
    EXPECT_FLOAT_EQ(p[0]->scale().y, 2.4f);
    EXPECT_FLOAT_EQ(p[0]->position().y, 1.2f);
    mismo(vec3(p[0]->material()->color), Bandera::PALO);
    // Six stones round its foot; the 2nd and 5th 6% darker, the 3rd and 6th 12%.
    const float oscuro[] = {0, 0.06f, 0.12f, 0, 0.06f, 0.12f};
    for (int i = 0; i < 6; ++i) {
        const auto* piedra = p[size_t(1 + i)];
        EXPECT_NEAR(std::hypot(piedra->position().x, piedra->position().z), 0.42f, 1e-5f);
        EXPECT_LT(piedra->scale().y, piedra->scale().x);  // flattened
        mismo(vec3(piedra->material()->color), comun::Colores::oscurecer(Bandera::PIEDRA, oscuro[i]));
    }
    // The cloth: a box 0.9 × 0.55 × 0.06 centred 2.05 up and 0.5 out, grey,
    // furled to 0.55 of its width and 0.75 of its height.
    engine::MeshInstance3D* tela = b->tela();
    ASSERT_EQ(tela, p[7]);
    mismo(tela->position(), {0.5f, 2.05f, 0.0f});
    mismo(tela->scale(), {0.9f * 0.55f, 0.55f * 0.75f, 0.06f});
    mismo(b->escala_tela(), {0.55f, 0.75f, 1.0f});
    mismo(vec3(b->material_tela()->color), Bandera::TELA_GRIS);
    EXPECT_FLOAT_EQ(b->material_tela()->emission_energy, 0.0f);
    // No saturation boost on the flag: plain colours.
    ASSERT_NE(b->luz(), nullptr);
    mismo(b->luz()->color, NARANJA);
    EXPECT_FLOAT_EQ(b->luz()->energy, 0.0f);
    EXPECT_FLOAT_EQ(b->luz()->range, 7.0f);
    EXPECT_FALSE(b->encendida);
}

// ---------------------------------------------------------------- lighting

TEST(Bandera, ComingWithin25mLightsIt) {
    EnElPiso s({2.5f, 0, 0});
    Bandera* b = bandera(s.e, {0, 0, 0}, s.v, NARANJA);
    s.e.pasos();
    ASSERT_TRUE(b->encendida);
    // The cloth in the flag's colour, glowing in it.
    mismo(vec3(b->material_tela()->color), NARANJA);
    mismo(b->material_tela()->emission, NARANJA);
    EXPECT_FLOAT_EQ(b->material_tela()->emission_energy, 0.8f);
    // The sound, the respawn point, the message.
    EXPECT_EQ(s.e.veces(&Sonido::check), 1);
    ASSERT_EQ(s.e.contexto->banderines.size(), 1u);
    EXPECT_EQ(s.e.contexto->banderines[0], vec3(0, 0, 0));
    ASSERT_EQ(s.e.contexto->avisos.size(), 1u);
    EXPECT_EQ(s.e.contexto->avisos[0].titulo, "Banderín");
    EXPECT_EQ(s.e.contexto->avisos[0].bajada, "desde acá volvés si caés");
    EXPECT_DOUBLE_EQ(s.e.contexto->avisos[0].segundos, 2.2);
}

TEST(Bandera, StayingAt27mDoesNotLightIt) {
    EnElPiso s({0, 0, 2.7f});
    Bandera* b = bandera(s.e, {0, 0, 0}, s.v);
    s.e.pasos(120);
    EXPECT_FALSE(b->encendida);
    EXPECT_EQ(s.e.veces(&Sonido::check), 0);
    EXPECT_TRUE(s.e.contexto->banderines.empty());
    EXPECT_TRUE(s.e.contexto->avisos.empty());
    mismo(vec3(b->material_tela()->color), Bandera::TELA_GRIS);
    EXPECT_FLOAT_EQ(b->luz()->energy, 0.0f);
}

TEST(Bandera, ItsReachIsHorizontalWithinThreeMetresUpOrDown) {
    {
        // 1.8 m east and 1.73 m south: 2.5 m from its foot, lit.
        EnElPiso s({1.8f, 0, 1.73f});
        Bandera* b = bandera(s.e, {0, 0, 0}, s.v);
        s.e.pasos();
        EXPECT_TRUE(b->encendida);
    }
    {
        // Right over it by the side, but 3.1 m above its base: not lit.
        EnElPiso s({1.0f, 0, 0});
        Bandera* b = bandera(s.e, {0, -3.1f, 0}, s.v);
        s.e.pasos(30);
        EXPECT_FALSE(b->encendida);
    }
    {
        EnElPiso s({1.0f, 0, 0});
        Bandera* b = bandera(s.e, {0, -2.9f, 0}, s.v);
        s.e.pasos();
        EXPECT_TRUE(b->encendida);
    }
}

TEST(Bandera, WalkingUpToItLightsItOnceAndItStaysLit) {
    EnElPiso s({-6.0f, 0, 0});
    Bandera* b = bandera(s.e, {0, 0, 0}, s.v);
    s.e.pulsar("derecha");
    int paso_encendida = -1;
    for (int i = 0; i < 150 && paso_encendida < 0; ++i) {
        s.e.pasos();
        if (b->encendida) paso_encendida = i;
    }
    ASSERT_GE(paso_encendida, 0);
    EXPECT_LT(std::abs(s.v->position().x), 2.6f + 7.0f / 60.0f + 1e-3f);
    EXPECT_GT(std::abs(s.v->position().x), 2.6f - 7.0f / 60.0f - 0.02f);
    // He walks past it, away and back: it stays lit, no second sound or message.
    s.e.pasos(120);
    s.e.soltar("derecha");
    s.e.pulsar("izquierda");
    s.e.pasos(180);
    EXPECT_TRUE(b->encendida);
    EXPECT_EQ(s.e.veces(&Sonido::check), 1);
    EXPECT_EQ(s.e.contexto->banderines.size(), 1u);
    EXPECT_EQ(s.e.contexto->avisos.size(), 1u);
}

TEST(Bandera, AFlagRebuiltUnderTheRespawningPlayerLightsAgainOnItsFirstFrame) {
    EnElPiso s({0.3f, 0, 0});
    Bandera* vieja = bandera(s.e, {0, 0, 0}, s.v);
    s.e.pasos();
    ASSERT_TRUE(vieja->encendida);
    vieja->queue_free();
    s.e.pasos();
    // The reload builds it anew, unlit, with him standing there.
    Bandera* nueva = bandera(s.e, {0, 0, 0}, s.v);
    EXPECT_FALSE(nueva->encendida);
    s.e.pasos();
    EXPECT_TRUE(nueva->encendida);
    EXPECT_EQ(s.e.veces(&Sonido::check), 2);
    EXPECT_EQ(s.e.contexto->banderines.size(), 2u);
    EXPECT_EQ(s.e.contexto->avisos.size(), 2u);
}

TEST(Bandera, WithoutAPlayerItStaysUnlit) {
    Escena e;
    Bandera* b = bandera(e, {0, 0, 0}, nullptr);
    e.pasos(30);
    EXPECT_FALSE(b->encendida);
    EXPECT_NEAR(b->reloj(), 0.5, 1e-9);
}

// ---------------------------------------------------------------- once lit

TEST(Bandera, ItsClothUnfurlsPast115ThenSettlesToFullSize) {
    EnElPiso s({1.0f, 0, 0});
    Bandera* b = bandera(s.e, {0, 0, 0}, s.v);
    s.e.pasos();
    ASSERT_TRUE(b->encendida);
    // Over 0.18 s, with an overshooting ease-out, to 1.15 × 1.15 (depth unchanged).
    float mayor = 0.0f;
    for (int i = 0; i < 10; ++i) {
        s.e.pasos();
        mayor = std::max(mayor, b->escala_tela().x);
        EXPECT_FLOAT_EQ(b->escala_tela().z, 1.0f);
    }
    EXPECT_GT(mayor, 1.16f);  // the back curve overshoots
    // Just under 0.18 s (it had its first frame already) it stands near 1.15.
    EXPECT_NEAR(b->escala_tela().x, 1.15f, 0.02f);
    EXPECT_NEAR(b->escala_tela().y, 1.15f, 0.02f);
    // Then to its full size over 0.22 s.
    s.e.pasos(14);
    mismo(b->escala_tela(), vec3(1.0f), 1e-5f);
    mismo(b->tela()->scale(), Bandera::TELA, 1e-4f);
    s.e.pasos(30);
    mismo(b->escala_tela(), vec3(1.0f), 1e-5f);
}

TEST(Bandera, LitItsClothSwingsAndBobsAndItsLightPulses) {
    EnElPiso s({1.0f, 0, 0});
    Bandera* b = bandera(s.e, {0, 0, 0}, s.v);
    s.e.pasos(60);
    ASSERT_TRUE(b->encendida);
    for (int i = 0; i < 40; ++i) {
        s.e.pasos();
        const float t = float(b->reloj());
        EXPECT_NEAR(b->tela()->rotation().z, 0.1f * std::sin(3.4f * t), 1e-4f);
        EXPECT_NEAR(b->tela()->position().y, 2.05f + 0.04f * std::sin(2.2f * t), 1e-5f);
        EXPECT_NEAR(b->luz()->energy, 1.4f + 0.35f * std::sin(2.6f * t), 1e-5f);
        EXPECT_FLOAT_EQ(b->tela()->position().x, 0.5f);
    }
}
