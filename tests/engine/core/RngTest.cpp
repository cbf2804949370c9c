/*
 * Checks the random generator by its sequences and by counting many draws. The seeds are fixed, so
 * the statistical checks give the same result on every run.
 */
#include "engine/core/Rng.h"

#include <gtest/gtest.h>

#include <map>

using engine::Rng;

TEST(Rng, SameSeedSameSequence) {
    Rng a(1970), b(1970), c(1971);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        auto x = a.next_u32();
        EXPECT_EQ(x, b.next_u32());
        if (x != c.next_u32()) differs = true;
    }
    EXPECT_TRUE(differs);
}

TEST(Rng, ReseedRestartsSequence) {
    Rng a(5);
    double first = a.randf();
    a.randf();
    a.reseed(5);
    EXPECT_EQ(first, a.randf());
}

TEST(Rng, RangesAreClosedAndCovered) {
    Rng r(42);
    std::map<int64_t, int> seen;
    for (int i = 0; i < 6000; ++i) {
        auto v = r.randi_range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen[v]++;
    }
    EXPECT_EQ(seen.size(), 6u);
    // Six values share 6000 draws, about 1000 for each, so 800 leaves room for chance but catches
    // a value that is favoured or starved.
    for (auto& [v, n] : seen) EXPECT_GT(n, 800) << v;
    EXPECT_EQ(r.randi_range(7, 7), 7);
    // With the limits reversed, the first one is returned.
    EXPECT_EQ(r.randi_range(9, 3), 9);
}

TEST(Rng, RealsInHalfOpenUnitRange) {
    Rng r(7);
    double lo = 1, hi = 0, sum = 0;
    for (int i = 0; i < 10000; ++i) {
        double v = r.randf();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}
