/*
 * Checks the easing curves as plain functions, then drives tweens through a scene tree by hand.
 * Each tween test adds an owner node, builds its steps through chained calls and advances time
 * with explicit frame calls, so results depend only on the seconds passed in. The steps write into
 * local variables captured by reference, which the test reads between frames.
 */
#include "engine/core/Easing.h"
#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Easing, CurvesStartAndEndInPlace) {
    // All 15 pairs of curve and ease must meet the same ends, so a step starts and finishes on its
    // exact values whichever curve it uses.
    for (Trans t : {Trans::Linear, Trans::Sine, Trans::Quad, Trans::Cubic, Trans::Back})
        for (Ease e : {Ease::In, Ease::Out, Ease::InOut}) {
            EXPECT_NEAR(ease(t, e, 0.0), 0.0, 1e-12);
            EXPECT_NEAR(ease(t, e, 1.0), 1.0, 1e-12);
        }
}

TEST(Easing, KnownValues) {
    struct Case { Trans t; Ease e; double x, y; };
    // Expected values follow from the formulas: quad out at 0.5 is 1 - 0.5 * 0.5 = 0.75, and cubic
    // in-out at 0.25 is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {Trans::Linear, Ease::In, 0.3, 0.3},
        {Trans::Quad, Ease::In, 0.5, 0.25},
        {Trans::Quad, Ease::Out, 0.5, 0.75},
        {Trans::Cubic, Ease::In, 0.5, 0.125},
        {Trans::Cubic, Ease::InOut, 0.25, 0.0625},
        {Trans::Sine, Ease::Out, 0.5, 0.70710678118},
        {Trans::Sine, Ease::InOut, 0.5, 0.5},
        // Back in: (c+1)t^3 - c t^2 with c = 1.70158.
        {Trans::Back, Ease::In, 0.5, 2.70158 * 0.125 - 1.70158 * 0.25},
        {Trans::Back, Ease::Out, 0.5, 1.0 + 2.70158 * -0.125 + 1.70158 * 0.25},
    };
    for (const Case& c : cases) EXPECT_NEAR(ease(c.t, c.e, c.x), c.y, 1e-9) << int(c.t) << " " << int(c.e) << " " << c.x;
}

TEST(Easing, BackOvershoots) {
    // Back in dips below 0 first; back out rises above 1 before settling.
    double min_in = 1, max_out = 0;
    for (int i = 0; i <= 1000; ++i) {
        double x = i / 1000.0;
        // The lowest point of back in lies near x = 0.42 and the peak of back out near 0.58, so
        // steps of 0.001 come close enough for the tolerance below.
        min_in = std::min(min_in, ease(Trans::Back, Ease::In, x));
        max_out = std::max(max_out, ease(Trans::Back, Ease::Out, x));
    }
    // The extreme of the standard back curve with c = 1.70158 is 10% past the end.
    EXPECT_NEAR(min_in, -0.1, 0.001);
    EXPECT_NEAR(max_out, 1.1, 0.001);
}

TEST(Tween, SequenceCarriesLeftoverTimeAndCallsBack) {
    SceneTree tree;
    auto* owner = tree.root()->add<Node>();
    float a = 0, b = 0;
    int called = 0;
    tree.create_tween(owner)
        .method([&](float v) { a = v; }, 0, 10, 0.5)
        .method([&](float v) { b = v; }, 0, 10, 0.5)
        .callback([&] { ++called; });
    tree.frame(0.25);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 0);
    tree.frame(0.5);  // ends the first step and spends 0.25 s of the second
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 5);
    EXPECT_EQ(called, 0);
    // The second step needs only 0.25 s more; the 0.05 s left over reaches the callback in this
    // same frame, and the finished tween leaves the tree.
    tree.frame(0.3);
    EXPECT_FLOAT_EQ(b, 10);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(tree.tween_count(), 0u);
}

TEST(Tween, ParallelStepsRunTogether) {
    SceneTree tree;
    auto* owner = tree.root()->add<Node>();
    float a = 0, b = 0;
    Tween& t = tree.create_tween(owner);
    // The curve applies to the step just added: halfway through, quad in gives 0.5 * 0.5 = 0.25,
    // while the parallel step has already finished.
    t.method([&](float v) { a = v; }, 0, 1, 1.0).trans(Trans::Quad).ease(Ease::In);
    t.parallel().method([&](float v) { b = v; }, 0, 1, 0.5);
    tree.frame(0.5);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST(Tween, PropertyStartsFromCurrentValue) {
    SceneTree tree;
    auto* owner = tree.root()->add<Node>();
    float x = 3;
    tree.create_tween(owner).interval(0.5).property([&] { return x; }, [&](float v) { x = v; }, 5, 1.0);
    // The start is read when the interval ends, so half of the way from 1 to 5 gives 3; a start
    // taken at creation would give 4.
    x = 1;  // changed before the property step starts
    tree.frame(0.5);
    tree.frame(0.5);
    EXPECT_FLOAT_EQ(x, 3.0f);
}

TEST(Tween, PausesWithGameUnlessToldAndDiesWithOwner) {
    SceneTree tree;
    auto* owner = tree.root()->add<Node>();
    float paused_one = 0, running_one = 0;
    tree.create_tween(owner).method([&](float v) { paused_one = v; }, 0, 1, 1.0);
    tree.create_tween(owner).set_runs_while_paused(true).method([&](float v) { running_one = v; }, 0, 1, 1.0);
    tree.set_paused(true);
    tree.frame(0.5);
    EXPECT_FLOAT_EQ(paused_one, 0);
    EXPECT_FLOAT_EQ(running_one, 0.5f);
    tree.set_paused(false);
    owner->queue_free();
    tree.frame(0.1);  // the owner is freed at the end of this frame
    // Taken after the owner is gone, so the next frame shows whether anything still writes the
    // value.
    float before = paused_one;
    tree.frame(0.1);
    EXPECT_FLOAT_EQ(paused_one, before);
    EXPECT_EQ(tree.tween_count(), 0u);
}
