/*
 * Checks stepping one angle toward another and taking their signed difference, in radians, through
 * a table of worked cases and a sweep of several turns each way.
 */
#include "senderos/guiones/Angulo.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>

using senderos::Angulo;

namespace {
constexpr float PI = glm::pi<float>();
}

TEST(Angulo, TurnsTheShortWayAndStopsOnTheTarget) {
    struct Caso {
        const char* nombre;
        float desde, hacia, paso, sale;
    };
    const Caso casos[] = {
        {"a step toward a larger angle", 0.0f, 1.0f, 0.2f, 0.2f},
        {"a step toward a smaller angle", 1.0f, 0.0f, 0.2f, 0.8f},
        {"within the step: the target itself", 0.0f, 0.15f, 0.2f, 0.15f},
        {"across the seam: from 3 up through π", 3.0f, -3.0f, 0.1f, 3.1f},
        {"across the seam: from -3 down through -π", -3.0f, 3.0f, 0.1f, -3.1f},
        {"not wrapped again: 7 toward 0 goes down", 7.0f, 0.0f, 0.5f, 6.5f},
        {"half a turn exactly goes the negative way", 0.0f, PI, 0.1f, -0.1f},
        {"a target many turns away", 0.0f, 4 * PI + 0.3f, 1.0f, 4 * PI + 0.3f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_NEAR(Angulo::acercar(c.desde, c.hacia, c.paso), c.sale, 1e-5f);
    }
}

TEST(Angulo, TheDifferenceLiesInMinusPiToPi) {
    for (float d = -20.0f; d < 20.0f; d += 0.37f) {
        const float w = Angulo::diferencia(1.0f, 1.0f + d);
        EXPECT_GE(w, -PI);
        EXPECT_LT(w, PI);
        // Wrapping may change d by whole turns and nothing else, so the remainder of w - d over 2π
        // must vanish. A d of 7 would give about 0.717, one turn less.
        EXPECT_NEAR(std::remainder(w - d, 2 * PI), 0.0f, 1e-4f);
    }
}
