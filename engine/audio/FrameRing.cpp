/*
 * Sizes the ring to a power of two so that mask_ can wrap positions: 1000 frames become 1024.
 */
#include "engine/audio/FrameRing.h"

namespace engine {

namespace {
size_t round_up_pow2(size_t n) {
    size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}
} // namespace

FrameRing::FrameRing(size_t min_frames)
    : mask_(round_up_pow2(min_frames < 2 ? 2 : min_frames) - 1), data_(new float[(mask_ + 1) * 2]()) {}

} // namespace engine
