#pragma once
#include "engine/render/RenderBackend.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// Frame times and draw counts over a run, summed without allocating: frame
// times go into a histogram of 0.05 ms bins (up to 500 ms) for the 99th
// median and the 99th percentile. The first WARMUP_FRAMES frames (shader compiles, first uploads)
// are left out of the times but counted in `frames`.
class FrameStats {
public:
    static constexpr int WARMUP_FRAMES = 3;

    // frame_ms: wall time since the previous frame; cpu_ms: update plus draw submission.
    void record(double frame_ms, double cpu_ms, const RenderCounters& counters);

    uint64_t frames() const { return frames_; }
    double fps() const;
    double frame_ms_mean() const;
    double frame_ms_median() const;
    double frame_ms_p99() const;
    double cpu_ms_mean() const;
    double draw_calls_mean() const;
    double triangles_mean() const;
    double shadow_draw_calls_mean() const;

    // One line: {"frames":..,"fps":..,"frame_ms_mean":..,"frame_ms_median":..,"frame_ms_p99":..,
    // "cpu_ms_mean":..,"draw_calls":..,"triangles":..,"shadow_draw_calls":..}
    std::string json() const;

private:
    // The upper edge of the bin holding the frame at this share of the timed ones.
    double frame_ms_at(double share) const;

    static constexpr int BINS = 10000;
    static constexpr double BIN_MS = 0.05;
    uint64_t frames_ = 0;
    uint64_t timed_ = 0;
    double frame_ms_sum_ = 0, cpu_ms_sum_ = 0;
    double draw_calls_sum_ = 0, triangles_sum_ = 0, shadow_sum_ = 0;
    std::array<uint32_t, BINS + 1> histogram_{};
};

} // namespace engine
