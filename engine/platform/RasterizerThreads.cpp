/*
 * Sets the thread count for Mesa's software rasterizer through the environment. choose() runs
 * before the GL driver starts and settle() once its renderer is known; chosen_ links them, so a
 * value that came from outside is never removed.
 */
#include "engine/platform/RasterizerThreads.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace engine {

int RasterizerThreads::usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// 8 cores give 7 threads, 4 give 3, 3 give 3.
int RasterizerThreads::for_cores(int cores) { return std::max(1, cores >= SPARE_FROM_CORES ? cores - 1 : cores); }

bool RasterizerThreads::choose() {
    const char* set_by_player = std::getenv(VARIABLE);
    if (set_by_player && *set_by_player) return false;
    chosen_ = setenv(VARIABLE, std::to_string(for_cores(usable_cores())).c_str(), 1) == 0;
    return chosen_;
}

void RasterizerThreads::settle(const std::string& renderer) {
    if (!chosen_ || renderer.find("llvmpipe") != std::string::npos) return;
    unsetenv(VARIABLE);
    chosen_ = false;
}

} // namespace engine
