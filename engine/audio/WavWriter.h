#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// Writes 16-bit PCM to a WAV file as it comes; the header's sizes are filled
// in on close (and on destruction).
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False when the file cannot be created.
    bool open(const std::string& path, int rate, int channels);
    bool is_open() const { return file_ != nullptr; }
    // Interleaved float frames in [-1, 1], clamped and rounded to 16 bits.
    void write(const float* frames, int count);
    void close();
    uint64_t frames_written() const { return frames_; }

private:
    void write_header();

    std::FILE* file_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    uint64_t frames_ = 0;
    int16_t chunk_[4096];
};

} // namespace engine
