/*
 * Steps a 64-bit state to produce 32-bit values and builds ranges and fractions from them. Each
 * draw moves the state, so the order and number of calls shape every later result.
 */
#include "engine/core/Rng.h"

#include <chrono>
#include <random>

namespace engine {

void Rng::reseed(uint64_t seed) {
    // Standard PCG32 seeding with a fixed stream.
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    next_u32();
    state_ += seed;
    next_u32();
}

uint32_t Rng::next_u32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the shift below 32: for rot = 0 it gives 0, where 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int64_t Rng::randi_range(int64_t a, int64_t b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(b - a) + 1u;
    if (span == 0) return static_cast<int64_t>((uint64_t(next_u32()) << 32) | next_u32());
    if (span <= 0xffffffffULL) {
        // Rejection sampling: no modulo bias.
        uint32_t s = static_cast<uint32_t>(span);
        // For s = 6 the limit is 4294967292, so the top four values are drawn again. A power of
        // two gives 2^32, which truncates to 0 and means that every value is accepted.
        uint32_t limit = static_cast<uint32_t>((0x100000000ULL / s) * s);
        uint32_t r;
        do { r = next_u32(); } while (limit != 0 && r >= limit);
        return a + static_cast<int64_t>(r % s);
    }
    uint64_t r = (uint64_t(next_u32()) << 32) | next_u32();
    return a + static_cast<int64_t>(r % span);
}

double Rng::randf() {
    // 53 random bits into [0, 1).
    uint64_t hi = next_u32() >> 5;  // 27 bits
    uint64_t lo = next_u32() >> 6;  // 26 bits
    // Computes (hi * 2^26 + lo) / 2^53; the largest result is (2^53 - 1) / 2^53, just below 1.
    return (double(hi) * 67108864.0 + double(lo)) * (1.0 / 9007199254740992.0);
}

Rng& unseeded_rng() {
    static Rng rng(static_cast<uint64_t>(std::random_device{}()) ^
                   static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return rng;
}

// Repeats only the draws made after this call.
void seed_unseeded_rng(uint64_t seed) { unseeded_rng().reseed(seed); }

} // namespace engine
