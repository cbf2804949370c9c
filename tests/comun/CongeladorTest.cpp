/*
 * Checks a countdown in seconds that golpe() starts and SceneTree::frame() runs down once the
 * object is a service of the tree. The first test uses the object alone, so nothing counts down
 * between its calls; the other two step the frames by hand.
 */
#include "comun/Congelador.h"
#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

#include <memory>

using comun::Congelador;

TEST(Congelador, AHitStopNeverShortensOneThatRuns) {
    Congelador c;
    EXPECT_EQ(c.restante, 0.0);
    EXPECT_FALSE(c.activo());
    c.golpe(8.0 / 60);
    c.golpe(5.0 / 60);
    EXPECT_DOUBLE_EQ(c.restante, 8.0 / 60);
    EXPECT_TRUE(c.activo());
    c.golpe(10.0 / 60);
    EXPECT_DOUBLE_EQ(c.restante, 10.0 / 60);
}

TEST(Congelador, CountsDownByFrameTimeToZeroButNotWhilePaused) {
    engine::SceneTree tree;
    auto* c = tree.add_service("Congelador", std::make_unique<Congelador>());
    c->golpe(0.2);
    tree.frame(0.05);
    EXPECT_DOUBLE_EQ(c->restante, 0.15);

    tree.set_paused(true);
    tree.frame(0.1);
    EXPECT_DOUBLE_EQ(c->restante, 0.15);
    EXPECT_TRUE(c->activo());

    tree.set_paused(false);
    tree.frame(0.1);
    EXPECT_NEAR(c->restante, 0.05, 1e-12);
    // 0.5 is far more than the 0.05 left, so the count has to stop at exactly zero instead of
    // going negative.
    tree.frame(0.5);
    EXPECT_EQ(c->restante, 0.0);
    EXPECT_FALSE(c->activo());
}

TEST(Congelador, FiveSixtiethsLastExactlyFiveFramesOfOneSixtieth) {
    engine::SceneTree tree;
    auto* c = tree.add_service("Congelador", std::make_unique<Congelador>());
    c->golpe(5.0 / 60);
    int frames_activo = 0;
    for (int i = 0; i < 10; ++i) {
        // Taking 1.0 / 60 five times from 5.0 / 60 need not land on zero in doubles. A tiny rest
        // would count as a fifth active frame.
        tree.frame(1.0 / 60);
        if (c->activo()) ++frames_activo;
    }
    // Active after frames 1..4, done after the fifth.
    EXPECT_EQ(frames_activo, 4);
}
