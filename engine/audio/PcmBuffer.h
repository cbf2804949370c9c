#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A finished sound: mono signed 16-bit samples at a given rate, played once.
// Buffers are shared and never change once made, so a cache and any number of
// voices can hold the same one.
struct PcmBuffer {
    std::vector<int16_t> samples;
    int rate = 22050;

    double duration() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

using PcmRef = std::shared_ptr<const PcmBuffer>;

} // namespace engine
