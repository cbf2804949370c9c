/*
 * Checks the memory figures in two ways: parse_memory_use() on fixed status texts, and
 * memory_use() on the running test process. Both yield an optional pair in KiB, the resident size
 * and its peak, and a text lacking either figure yields nothing at all.
 */
#include "engine/platform/MemoryUse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// An empty esperado means the whole text must be refused; half a reading is not accepted.
struct Caso {
    const char* status;
    std::optional<engine::MemoryUse> esperado;
};

} // namespace

TEST(MemoryUse, ReadsRssAndHighWaterMarkFromAStatusText) {
    const Caso casos[] = {
        {"Name:\tvelandro\nVmPeak:\t  400000 kB\nVmHWM:\t  190020 kB\nVmRSS:\t  181234 kB\nThreads:\t4\n",
         engine::MemoryUse{181234, 190020}},
        {"VmRSS:\t1 kB\nVmHWM:\t2 kB", engine::MemoryUse{1, 2}},  // no line end after the last
        {"VmHWM:\t  190020 kB\n", std::nullopt},                    // no RSS
        {"VmRSS:\t  181234 kB\n", std::nullopt},                    // no high-water mark
        {"VmRSS:\tlots kB\nVmHWM:\t2 kB\n", std::nullopt},
        {"VmRSS:\t-5 kB\nVmHWM:\t2 kB\n", std::nullopt},
        {"VmRSS:\t5 MB\nVmHWM:\t2 kB\n", std::nullopt},             // another unit is not taken for KiB
        {"VmRSSx:\t5 kB\nVmHWM:\t2 kB\n", std::nullopt},            // a longer name is another field
        {"", std::nullopt},
    };
    for (const Caso& c : casos) {
        const std::optional<engine::MemoryUse> leido = engine::parse_memory_use(c.status);
        // The assertion stops the test on a mismatch, so past the next line both optionals hold a
        // value and may be dereferenced.
        ASSERT_EQ(leido.has_value(), c.esperado.has_value()) << c.status;
        if (!leido) continue;
        EXPECT_EQ(leido->rss_kib, c.esperado->rss_kib) << c.status;
        EXPECT_EQ(leido->peak_kib, c.esperado->peak_kib) << c.status;
    }
}

TEST(MemoryUse, ThisProcessHoldsWhatItAllocates) {
    const std::optional<engine::MemoryUse> antes = engine::memory_use();
    ASSERT_TRUE(antes.has_value());
    EXPECT_GT(antes->rss_kib, 0);
    EXPECT_GE(antes->peak_kib, antes->rss_kib);
    // 64 MiB touched page by page must show in the resident size.
    std::string lleno(size_t{64} << 20, 'x');
    const std::optional<engine::MemoryUse> despues = engine::memory_use();
    ASSERT_TRUE(despues.has_value());
    // 64 MiB is 65,536 KiB; asking for 61,440 leaves 4 MiB of room for pages given back in
    // between.
    EXPECT_GE(despues->rss_kib, antes->rss_kib + 60 * 1024) << lleno[12345];
    EXPECT_GE(despues->peak_kib, despues->rss_kib);
}
