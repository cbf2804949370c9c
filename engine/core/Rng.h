#pragma once
#include <cstdint>

namespace engine {

// A small, fast, seedable pseudo-random generator (PCG32). The same seed always
// yields the same sequence on every platform, which is what makes generated
// worlds reproducible.
class Rng {
public:
    explicit Rng(uint64_t seed = 0) { reseed(seed); }

    void reseed(uint64_t seed);

    // Next raw 32-bit value.
    uint32_t next_u32();

    // Whole number chosen uniformly in the closed range [a, b]. Returns a when b < a.
    int64_t randi_range(int64_t a, int64_t b);

    // Real number uniformly chosen in [0, 1).
    double randf();

    // Real number uniformly chosen in [a, b).
    double randf_range(double a, double b) { return a + (b - a) * randf(); }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

// The generator for effects of play (camera shakes, random voices and such):
// different on every run unless a seed is fixed from the command line.
Rng& unseeded_rng();
// Fix the unseeded generator's seed (replays and tests).
void seed_unseeded_rng(uint64_t seed);

} // namespace engine
