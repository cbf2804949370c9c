// The autopilot's stall rule: seconds in play without getting farther,
// counted afresh once he is back in play after a life lost.
#include "app/Avance.h"

#include <gtest/gtest.h>

namespace {

constexpr double DT = 1.0 / 60.0;

// Frames of play at one place.
void quieto(app::Avance& a, double donde, double segundos, bool en_juego = true) {
    for (int i = 0; i < int(segundos * 60 + 0.5); ++i) a.ver(donde, en_juego, DT);
}

} // namespace

TEST(Avance, TimeWithoutGettingFartherAddsUpAndGettingFartherClearsIt) {
    app::Avance a(-100.0);
    quieto(a, -100.0, 2.0);
    EXPECT_NEAR(a.sin_avanzar(), 2.0, 1e-6);
    // Farther, but by less than a step: still nowhere.
    EXPECT_FALSE(a.ver(-100.0 + app::Avance::PASO * 0.9, true, DT));
    EXPECT_NEAR(a.sin_avanzar(), 2.0 + DT, 1e-6);
    EXPECT_TRUE(a.ver(-100.0 + app::Avance::PASO * 1.1, true, DT));
    EXPECT_EQ(a.sin_avanzar(), 0.0);
}

TEST(Avance, OutOfPlayCountsNothing) {
    app::Avance a(-50.0);
    quieto(a, -50.0, 1.0);
    quieto(a, -50.0, 5.0, false);  // dead, or waiting to come back
    EXPECT_NEAR(a.sin_avanzar(), 1.0, 1e-6);
}

TEST(Avance, AfterALifeLostTheWayBackIsNoStallAndTheFarthestStands) {
    app::Avance a(-100.0);
    EXPECT_TRUE(a.ver(-20.0, true, DT));  // he came far...
    quieto(a, -20.0, 10.0);               // ...stood there ten seconds...
    a.vida_perdida();                     // ...and died
    quieto(a, -20.0, 1.3, false);
    // Back at the flag far behind, walking the way again: every frame a
    // little farther than the one before, never farther than he had come.
    double donde = -90.0;
    for (int i = 0; i < 40 * 60 && donde < -25.0; ++i) {
        EXPECT_FALSE(a.ver(donde, true, DT)) << i;
        donde += 0.3;
    }
    EXPECT_LT(a.sin_avanzar(), 1.0);
    // Past where he had been: the farthest again.
    EXPECT_TRUE(a.ver(-19.0, true, DT));
}

TEST(Avance, WithoutALifeLostGoingBackOverOldGroundIsAStall) {
    // Pushed back (not dying) and walking the way again counts: he is not
    // getting anywhere he had not been.
    app::Avance a(-100.0);
    EXPECT_TRUE(a.ver(-20.0, true, DT));
    double donde = -90.0;
    for (int i = 0; i < 40 * 60 && donde < -25.0; ++i) {
        a.ver(donde, true, DT);
        donde += 0.3;
    }
    EXPECT_GT(a.sin_avanzar(), 3.0);
}
