/*
 * Checks the thread count chosen for the software rasterizer, which is handed over in an
 * environment variable. choose() runs first and writes the variable only if the player has not set
 * it; settle() then gets the renderer's name and takes the choice back unless it is the software
 * one. The variable and the processor affinity belong to the whole process, so the tests must put
 * both back.
 */
#include "engine/platform/RasterizerThreads.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::RasterizerThreads;

// Keeps the variable as the test run found it.
class RasterizerThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a std::string because the pointer from getenv() may not survive the
        // unsetenv() that follows.
        if (const char* v = std::getenv(RasterizerThreads::VARIABLE)) saved_ = v;
        unsetenv(RasterizerThreads::VARIABLE);
    }
    void TearDown() override {
        if (saved_) setenv(RasterizerThreads::VARIABLE, saved_->c_str(), 1);
        else unsetenv(RasterizerThreads::VARIABLE);
    }
    // Gives an unset variable a text of its own, so that it compares differently from one set to
    // "".
    static std::string value() {
        const char* v = std::getenv(RasterizerThreads::VARIABLE);
        return v ? v : "(unset)";
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(RasterizerThreadsTest, LeavesOneCoreForTheGameThreadFromFourCores) {
    constexpr int spare = RasterizerThreads::SPARE_FROM_CORES;
    // Below the threshold each core gets a thread, with at least one thread even for 0 cores; from
    // the threshold on one core is left free, so 15 cores give 14 threads.
    const struct {
        int cores, threads;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {spare - 1, spare - 1}, {spare, spare - 1}, {spare + 1, spare}, {15, 14}};
    for (const auto& c : cases) EXPECT_EQ(RasterizerThreads::for_cores(c.cores), c.threads) << c.cores;
}

TEST_F(RasterizerThreadsTest, CountsTheCoresOfTheAffinityNotTheMachine) {
    cpu_set_t whole;
    ASSERT_EQ(sched_getaffinity(0, sizeof whole, &whole), 0);
    EXPECT_EQ(RasterizerThreads::usable_cores(), CPU_COUNT(&whole));
    // Narrowed to one processor, the count follows.
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &whole)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int narrowed = RasterizerThreads::usable_cores();
    // The full set is restored before the narrowed count is checked, so a wrong count cannot leave
    // the process on one processor.
    ASSERT_EQ(sched_setaffinity(0, sizeof whole, &whole), 0);
    EXPECT_EQ(narrowed, 1);
}

TEST_F(RasterizerThreadsTest, SetsTheCountOnlyWhenThePlayerLeftItUnset) {
    const std::string chosen = std::to_string(RasterizerThreads::for_cores(RasterizerThreads::usable_cores()));
    RasterizerThreads unset;
    EXPECT_TRUE(unset.choose());
    EXPECT_EQ(value(), chosen);

    // A variable set to the empty string counts as not set, so choose() fills it in.
    setenv(RasterizerThreads::VARIABLE, "", 1);
    RasterizerThreads empty;
    EXPECT_TRUE(empty.choose());
    EXPECT_EQ(value(), chosen);

    for (const char* players : {"0", "7"}) {
        setenv(RasterizerThreads::VARIABLE, players, 1);
        RasterizerThreads kept;
        EXPECT_FALSE(kept.choose());
        EXPECT_EQ(value(), players);
        kept.settle("AMD Radeon");  // not chosen here: never taken out
        EXPECT_EQ(value(), players);
    }
}

TEST_F(RasterizerThreadsTest, AChoiceStaysOnlyForTheSoftwareRasterizer) {
    const std::string chosen = std::to_string(RasterizerThreads::for_cores(RasterizerThreads::usable_cores()));
    RasterizerThreads software;
    ASSERT_TRUE(software.choose());
    software.settle("llvmpipe (LLVM 15.0.7, 256 bits)");
    EXPECT_EQ(value(), chosen);
    EXPECT_TRUE(software.chosen());

    // The choice kept above is still in the environment; without this the next choose() would take
    // it for the player's own and return false.
    unsetenv(RasterizerThreads::VARIABLE);
    RasterizerThreads hardware;
    ASSERT_TRUE(hardware.choose());
    hardware.settle("Mesa Intel(R) UHD Graphics 620");
    EXPECT_EQ(value(), "(unset)");
    EXPECT_FALSE(hardware.chosen());
}

} // namespace
