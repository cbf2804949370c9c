#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A 16-bit PCM WAV file read back whole (tools and tests check what was mixed).
struct WavData {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    // One channel as floats in [-1, 1].
    std::vector<float> channel(int c) const;
};

// Empty when the file is missing or is not 16-bit PCM WAV.
std::optional<WavData> read_wav(const std::string& path);

} // namespace engine
