#pragma once
#include <optional>
#include <string_view>

namespace engine {

// How much memory the process holds: resident now and the most it has held
// so far (the kernel's high-water mark), in KiB.
struct MemoryUse {
    long long rss_kib = 0;
    long long peak_kib = 0;
};

// This process's memory, from /proc/self/status; none where there is no such file.
std::optional<MemoryUse> memory_use();

// Reads the "VmRSS:" and "VmHWM:" lines of a /proc status text; none unless both are there.
std::optional<MemoryUse> parse_memory_use(std::string_view status);

} // namespace engine
