/*
 * Adds up per-frame counters and times, and derives means, percentiles and a JSON line from the
 * sums on request. Draw counts cover every recorded frame, while times and the histogram start
 * after the warm-up, so the two kinds of mean divide by different frame counts.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::record(double frame_ms, double cpu_ms, const RenderCounters& c) {
    ++frames_;
    draw_calls_sum_ += static_cast<double>(c.draw_calls);
    triangles_sum_ += static_cast<double>(c.triangles);
    shadow_sum_ += static_cast<double>(c.shadow_draw_calls);
    if (frames_ <= WARMUP_FRAMES) return;
    if (!std::isfinite(frame_ms) || frame_ms < 0) frame_ms = 0;
    if (!std::isfinite(cpu_ms) || cpu_ms < 0) cpu_ms = 0;
    ++timed_;
    frame_ms_sum_ += frame_ms;
    cpu_ms_sum_ += cpu_ms;
    // The last slot, BINS, collects everything from 500 ms up; a frame of 16.67 ms goes to bin
    // 333.
    ++histogram_[static_cast<size_t>(std::min(frame_ms / BIN_MS, static_cast<double>(BINS)))];
}

// The rate over the summed time, not a mean of per-frame rates: 2 frames of 10 and 30 ms give 50.
double FrameStats::fps() const { return frame_ms_sum_ > 0 ? 1000.0 * static_cast<double>(timed_) / frame_ms_sum_ : 0; }
double FrameStats::frame_ms_mean() const { return timed_ ? frame_ms_sum_ / static_cast<double>(timed_) : 0; }
double FrameStats::cpu_ms_mean() const { return timed_ ? cpu_ms_sum_ / static_cast<double>(timed_) : 0; }
double FrameStats::draw_calls_mean() const { return frames_ ? draw_calls_sum_ / static_cast<double>(frames_) : 0; }
double FrameStats::triangles_mean() const { return frames_ ? triangles_sum_ / static_cast<double>(frames_) : 0; }
double FrameStats::shadow_draw_calls_mean() const { return frames_ ? shadow_sum_ / static_cast<double>(frames_) : 0; }

double FrameStats::frame_ms_median() const { return frame_ms_at(0.5); }
double FrameStats::frame_ms_p99() const { return frame_ms_at(0.99); }

double FrameStats::frame_ms_at(double share) const {
    if (!timed_) return 0;
    // Ranks count from 1: the median of 5 timed frames is the 3rd, as 2.5 rounds up. Bin 333 then
    // reads as 16.70 ms.
    const uint64_t rank = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(share * static_cast<double>(timed_))));
    uint64_t seen = 0;
    for (size_t i = 0; i <= BINS; ++i) {
        seen += histogram_[i];
        if (seen >= rank) return (static_cast<double>(i) + 1.0) * BIN_MS;  // the bin's upper edge
    }
    return BINS * BIN_MS;
}

std::string FrameStats::json() const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%llu,\"fps\":%.2f,\"frame_ms_mean\":%.3f,\"frame_ms_median\":%.3f,\"frame_ms_p99\":%.3f,"
                  "\"cpu_ms_mean\":%.3f,"
                  "\"draw_calls\":%.2f,\"triangles\":%.0f,\"shadow_draw_calls\":%.2f}",
                  static_cast<unsigned long long>(frames_), fps(), frame_ms_mean(), frame_ms_median(),
                  frame_ms_p99(), cpu_ms_mean(),
                  draw_calls_mean(), triangles_mean(), shadow_draw_calls_mean());
    return buf;
}

} // namespace engine
