/*
 * Checks that the line volcar_sendero returns for a world number and a seed parses back to the
 * path Sendero::generar builds from that world's record. The tests read the result through JSON,
 * so a change in either the generation or its written form shows up here. They also cover world
 * numbers outside the range and seeds at the limits of int.
 */
#include "senderos/guiones/Volcado.h"

#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/Sendero.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using nlohmann::json;
using senderos::Mundos;
using senderos::ResultadoSendero;
using senderos::Sendero;
using senderos::volcar_sendero;

TEST(Volcado, UnaLineaConElMundoQueGeneraLaPantalla) {
    for (int n = 1; n <= Mundos::CANTIDAD; ++n) {
        const std::string linea = volcar_sendero(n, 1970);
        EXPECT_EQ(linea.find('\n'), std::string::npos) << "world " << n;
        const Mundos::Registro& r = Mundos::registro(n);
        // The path's seed is the given one plus 101 times the world number: world 5 with 1970 uses
        // 2475.
        const ResultadoSendero esperado =
            Sendero::generar(r.ancho, r.alto, 1970 + 101 * n, Sendero::opciones_de(r));
        EXPECT_EQ(ResultadoSendero::desde_json(json::parse(linea)), esperado) << "world " << n;
    }
}

TEST(Volcado, ElMundoCincoMideLoDeSiempre) {
    const json j = json::parse(volcar_sendero(5, 1970));
    EXPECT_EQ(j["ancho"], 38);
    EXPECT_EQ(j["alto"], 30);
    EXPECT_EQ(j["espina"], 172);
    EXPECT_EQ(j["semilla"], 1970 + 505);
}

TEST(Volcado, NumerosDeMundoFueraDeRangoSeAcotan) {
    EXPECT_EQ(volcar_sendero(0, 7), volcar_sendero(1, 7));
    EXPECT_EQ(volcar_sendero(-5, 7), volcar_sendero(1, 7));
    EXPECT_EQ(volcar_sendero(9, 7), volcar_sendero(8, 7));
    EXPECT_EQ(volcar_sendero(std::numeric_limits<int>::max(), 7), volcar_sendero(8, 7));
}

TEST(Volcado, LaSemillaDelSenderoNoDesborda) {
    // The expected sum is made in int64_t because the largest int plus 808 (101 * 8, for world 8)
    // does not fit in an int.
    const int64_t maxima = std::numeric_limits<int>::max();
    EXPECT_EQ(json::parse(volcar_sendero(8, std::numeric_limits<int>::max()))["semilla"], maxima + 808);
    const int64_t minima = std::numeric_limits<int>::min();
    EXPECT_EQ(json::parse(volcar_sendero(1, std::numeric_limits<int>::min()))["semilla"], minima + 101);
    EXPECT_NE(volcar_sendero(3, 1), volcar_sendero(3, 2));
}
