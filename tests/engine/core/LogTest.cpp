/*
 * Checks the log by reading back, through a capture object, the lines written while it is in
 * scope: their text, level, filtering by minimum level, and what happens when captures nest.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CaptureReadsLinesWithTheirLevels) {
    engine::LogCapture captured;
    engine::Log::warning("water cell without a floor");
    engine::Log::errorf("cannot read %s (%d)", "niveles.json", 3);
    ASSERT_EQ(captured.lines().size(), 2u);
    EXPECT_EQ(captured.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(captured.lines()[1].text, "cannot read niveles.json (3)");
    EXPECT_TRUE(captured.contains("niveles.json", engine::LogLevel::Error));
    EXPECT_FALSE(captured.contains("water cell", engine::LogLevel::Error));
}

TEST(Log, LinesBelowTheMinimumAreDropped) {
    engine::LogCapture captured;
    engine::Log::set_min_level(engine::LogLevel::Warning);
    engine::Log::info("loaded");
    engine::Log::warning("slow");
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_EQ(captured.lines()[0].text, "slow");
}

TEST(Log, CaptureEndsAndRestoresTheOneBefore) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::Log::error("inside");
        // The innermost capture takes the line, which is why outer must not have it further down.
        EXPECT_TRUE(inner.contains("inside"));
    }
    // The end of the block destroyed inner, so lines go to outer again.
    engine::Log::error("after");
    EXPECT_FALSE(outer.contains("inside"));
    EXPECT_TRUE(outer.contains("after"));
}

} // namespace
