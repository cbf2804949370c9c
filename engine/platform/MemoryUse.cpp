/*
 * Reads the process's resident and peak memory from the text of /proc/self/status. The parsing
 * stands apart from the file reading, so it can be run on any text.
 */
#include "engine/platform/MemoryUse.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// The number after "NAME:" on its line ("VmRSS:	  123456 kB").
std::optional<long long> field_kib(std::string_view status, std::string_view name) {
    for (size_t at = 0; at < status.size();) {
        size_t end = status.find('\n', at);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(at, end - at);
        // After a last line without a newline this passes the end of the text, which ends the
        // loop.
        at = end + 1;
        // The colon must follow the name directly, so a longer field name that begins with the
        // same letters does not match.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        long long kib = 0;
        const auto [rest, err] = std::from_chars(line.data(), line.data() + line.size(), kib);
        // For "123456 kB" the number ends before the space and the rest must be exactly " kB";
        // another unit or trailing text gives no result.
        if (err != std::errc() || kib < 0 || std::string_view(rest, size_t(line.data() + line.size() - rest)) != " kB")
            return std::nullopt;
        return kib;
    }
    return std::nullopt;
}

} // namespace

std::optional<MemoryUse> parse_memory_use(std::string_view status) {
    const std::optional<long long> rss = field_kib(status, "VmRSS");
    const std::optional<long long> peak = field_kib(status, "VmHWM");
    if (!rss || !peak) return std::nullopt;
    return MemoryUse{*rss, *peak};
}

std::optional<MemoryUse> memory_use() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return std::nullopt;
    // The status file is a few KiB; read it without allocating.
    char text[8192];
    const size_t n = std::fread(text, 1, sizeof text, f);
    std::fclose(f);
    return parse_memory_use(std::string_view(text, n));
}

} // namespace engine
