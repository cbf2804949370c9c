#include "engine/render/FrameStats.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameStats;

// Feeds the warm-up frames (left out of the times), then the given frame times.
FrameStats run(std::initializer_list<double> frame_ms) {
    FrameStats stats;
    for (int i = 0; i < FrameStats::WARMUP_FRAMES; ++i) stats.record(900.0, 1.0, {});
    for (double ms : frame_ms) stats.record(ms, 1.0, {});
    return stats;
}

TEST(FrameStats, MedianAndP99ReadTheSlowFramesNotTheWarmUp) {
    // 98 quick frames at 10 ms, then two slow ones at 30 ms: the median stays
    // with the quick ones, the 99th percentile is the first slow one.
    FrameStats stats;
    for (int i = 0; i < FrameStats::WARMUP_FRAMES; ++i) stats.record(900.0, 1.0, {});
    for (int i = 0; i < 98; ++i) stats.record(10.0, 1.0, {});
    stats.record(30.0, 1.0, {});
    stats.record(30.0, 1.0, {});
    EXPECT_NEAR(stats.frame_ms_median(), 10.0, 0.051);
    EXPECT_NEAR(stats.frame_ms_p99(), 30.0, 0.051);
    EXPECT_NEAR(stats.frame_ms_mean(), 10.4, 1e-9);
}

TEST(FrameStats, MedianTakesTheMiddleFrame) {
    // Three frames, not symmetric about the mean: the median is the middle one.
    const struct {
        std::initializer_list<double> times;
        double median;
    } cases[] = {
        {{4.0, 20.0, 6.0}, 6.0},
        {{12.0}, 12.0},
        {{3.0, 3.0, 40.0, 41.0}, 3.0},  // the lower middle of an even count
        {{3.0, 40.0, 41.0, 42.0, 43.0}, 41.0},
    };
    for (const auto& c : cases) {
        const FrameStats stats = run(c.times);
        EXPECT_NEAR(stats.frame_ms_median(), c.median, 0.051) << c.median;
        EXPECT_LE(stats.frame_ms_median(), stats.frame_ms_p99());
    }
}

TEST(FrameStats, NoTimedFrameGivesZeroAndTheLineCarriesTheMedian) {
    FrameStats empty;
    EXPECT_EQ(empty.frame_ms_median(), 0.0);
    EXPECT_EQ(empty.frame_ms_p99(), 0.0);
    const std::string line = run({8.0, 8.0, 9.0}).json();
    EXPECT_NE(line.find("\"frame_ms_median\":8.0"), std::string::npos) << line;
    EXPECT_NE(line.find("\"frame_ms_p99\":9.0"), std::string::npos) << line;
}

} // namespace
