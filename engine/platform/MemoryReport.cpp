/*
 * Prints the process's memory at a fixed frame interval by listening to the App. An interval of 0
 * means off: the object then never registers, which also keeps the modulo in its callbacks from
 * dividing by zero.
 */
#include "engine/platform/MemoryReport.h"

#include "engine/platform/CommandLine.h"
#include "engine/platform/MemoryUse.h"

#include <cstdio>
#include <limits>

namespace engine {

void MemoryReport::add_options(CommandLine& cli) {
    cli.add_option("memory-every", "N", "print the memory the game holds every N frames and before exit");
}

bool MemoryReport::read_options(const CommandLine& cli, uint64_t& every, std::string& error) {
    every = 0;
    if (auto n = cli.integer("memory-every", 1, std::numeric_limits<long long>::max(), error)) every = uint64_t(*n);
    // The result rests on the message alone, so error has to be empty on entry.
    return error.empty();
}

MemoryReport::MemoryReport(App& app, uint64_t every) : app_(app), every_(every) {
    if (every_ > 0) app_.add_listener(this);
}

MemoryReport::~MemoryReport() {
    if (every_ > 0) app_.remove_listener(this);
}

void MemoryReport::after_frame(double) {
    if (app_.frames_run() % every_ == 0) print();
}

void MemoryReport::before_exit() {
    // With an interval of 600, a run ending at frame 1500 gets a last line here, while one ending
    // at 1200 does not repeat itself.
    if (app_.frames_run() % every_ != 0) print();
}

void MemoryReport::print() const {
    const std::optional<MemoryUse> use = memory_use();
    if (!use) return;
    std::printf("memory frame=%llu rss_kib=%lld peak_kib=%lld\n", static_cast<unsigned long long>(app_.frames_run()),
                use->rss_kib, use->peak_kib);
    std::fflush(stdout);
}

} // namespace engine
