/*
 * Puts a 44-byte header with sizes for no data at the start of the file, appends samples converted
 * to 16 bits, and on close writes the header again over the first with the final sizes. The frame
 * count that write() adds up is what links the two.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void put_u32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put_u16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
} // namespace

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::string& path, int rate, int channels) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    rate_ = rate;
    channels_ = channels;
    frames_ = 0;
    write_header();
    return true;
}

void WavWriter::write_header() {
    // The cap leaves room for the 36 added to the RIFF size, which must also fit in 32 bits. 100
    // stereo frames give 400 data bytes and a RIFF size of 436.
    uint32_t data_bytes = static_cast<uint32_t>(std::min<uint64_t>(frames_ * uint64_t(channels_) * 2, 0xffffffffu - 36));
    unsigned char h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    put_u32(h + 4, 36 + data_bytes);
    put_u32(h + 16, 16);
    put_u16(h + 20, 1);  // PCM
    put_u16(h + 22, uint16_t(channels_));
    put_u32(h + 24, uint32_t(rate_));
    put_u32(h + 28, uint32_t(rate_ * channels_ * 2));
    put_u16(h + 32, uint16_t(channels_ * 2));
    put_u16(h + 34, 16);
    h[36] = 'd'; h[37] = 'a'; h[38] = 't'; h[39] = 'a';
    put_u32(h + 40, data_bytes);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    // Back to the end, where write() appends.
    std::fseek(file_, 0, SEEK_END);
}

void WavWriter::write(const float* frames, int count) {
    if (!file_ || count <= 0) return;
    const int total = count * channels_;
    const int per_chunk = int(sizeof chunk_ / sizeof chunk_[0]);
    for (int done = 0; done < total;) {
        int n = std::min(per_chunk, total - done);
        for (int i = 0; i < n; ++i) {
            float x = std::clamp(frames[done + i], -1.0f, 1.0f);
            // 1 becomes 32767 and -1 becomes -32767; 0.5 gives 16383.5, which rounds away from
            // zero to 16384.
            chunk_[i] = static_cast<int16_t>(std::lround(x * 32767.0f));
        }
        std::fwrite(chunk_, sizeof(int16_t), size_t(n), file_);  // little-endian host
        done += n;
    }
    frames_ += uint64_t(count);
}

void WavWriter::close() {
    if (!file_) return;
    write_header();
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace engine
