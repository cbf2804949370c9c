#pragma once
#include <string>

namespace engine {

// How many threads Mesa's software rasterizer (llvmpipe) draws with. Left to
// itself it starts one per processor, and beside the game thread they
// oversubscribe the cores the game may use: a frame then waits on a thread
// the scheduler put aside. Unless the player chose a count (LP_NUM_THREADS),
// one core is left for the game thread from four cores up; below that the
// rasterizer's work outweighs the game thread's, so it keeps a thread per core. The variable is read when the
// driver opens its screen, so the choice is made before the window and the
// GL context; once the context tells its renderer, a choice made for any
// other driver is taken back out of the environment.
class RasterizerThreads {
public:
    static constexpr const char* VARIABLE = "LP_NUM_THREADS";

    // The processors this process may run on (its affinity), at least 1.
    static int usable_cores();
    // The fewest cores that leave one to the game thread.
    static constexpr int SPARE_FROM_CORES = 4;

    // The rasterizer threads for that many cores: one less from
    // SPARE_FROM_CORES up, one per core below (at least one).
    static int for_cores(int cores);

    // Sets the variable for the usable cores when it is unset or empty;
    // true if it set it.
    bool choose();
    // With the context's GL_RENDERER: a choice made here stays only for the
    // software rasterizer.
    void settle(const std::string& renderer);

    bool chosen() const { return chosen_; }

private:
    bool chosen_ = false;
};

} // namespace engine
