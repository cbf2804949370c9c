#include "comun/Colores.h"

#include <gtest/gtest.h>

using comun::Colores;

namespace {
void cerca(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
} // namespace

TEST(Colores, SaturarMultiplicaLaSaturacionYGuardaTonoYValor) {
    // (0.8, 0.6, 0.4): value 0.8, saturation 0.5, hue 30°. Times 1.5 -> saturation 0.75.
    cerca(Colores::saturar(glm::vec3(0.8f, 0.6f, 0.4f), 1.5f), {0.8f, 0.5f, 0.2f});
    // Capped at 1: a colour can't be more than fully saturated.
    cerca(Colores::saturar(glm::vec3(0.8f, 0.6f, 0.4f), 10.0f), {0.8f, 0.4f, 0.0f});
    // Greys have no hue to boost.
    cerca(Colores::saturar(glm::vec3(0.5f), 1.38f), glm::vec3(0.5f));
    // Every hue sector comes back to itself with a factor of 1.
    for (glm::vec3 c : {glm::vec3(0.9f, 0.2f, 0.3f), glm::vec3(0.2f, 0.9f, 0.1f), glm::vec3(0.1f, 0.3f, 0.9f),
                        glm::vec3(0.9f, 0.9f, 0.1f), glm::vec3(0.1f, 0.8f, 0.8f), glm::vec3(0.7f, 0.1f, 0.8f)})
        cerca(Colores::saturar(c, 1.0f), c);
    EXPECT_FLOAT_EQ(Colores::saturar(glm::vec4(0.8f, 0.6f, 0.4f, 0.3f), 1.5f).w, 0.3f);
}

TEST(Colores, OscurecerYAclarar) {
    cerca(Colores::oscurecer(glm::vec3(0.5f, 1.0f, 0.2f), 0.2f), {0.4f, 0.8f, 0.16f});
    cerca(Colores::aclarar(glm::vec3(0.5f, 1.0f, 0.0f), 0.5f), {0.75f, 1.0f, 0.5f});
    EXPECT_FLOAT_EQ(Colores::aclarar(glm::vec4(0.5f, 0.5f, 0.5f, 0.25f), 0.5f).w, 0.25f);
    EXPECT_FLOAT_EQ(Colores::oscurecer(glm::vec4(0.5f, 0.5f, 0.5f, 0.25f), 0.5f).w, 0.25f);
}

TEST(Colores, HexDeSeisDigitos) {
    EXPECT_EQ(Colores::hex({0.878f, 0.243f, 0.196f}), "e03e32");
    EXPECT_EQ(Colores::hex({0, 0, 0}), "000000");
    EXPECT_EQ(Colores::hex({1, 1, 1}), "ffffff");
    EXPECT_EQ(Colores::hex({2, -1, 0.5f}), "ff0080");
}
