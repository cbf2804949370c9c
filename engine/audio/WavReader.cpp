/*
 * Loads a whole file into memory, then walks its RIFF chunks until a format chunk and a later data
 * chunk have been met. The samples are copied out still interleaved, and channel() picks one
 * channel from them on request.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
uint32_t u32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
} // namespace

std::vector<float> WavData::channel(int c) const {
    std::vector<float> out;
    if (c < 0 || c >= channels) return out;
    out.reserve(frames());
    // Dividing by 32768 takes -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = size_t(c); i < samples.size(); i += size_t(channels)) out.push_back(samples[i] / 32768.0f);
    return out;
}

std::optional<WavData> read_wav(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);

    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavData wav;
    bool have_format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        uint32_t size = u32(chunk + 4);
        size_t body = at + 8;
        // A chunk that claims more than is left in the file is cut to the bytes present, so a
        // truncated recording still yields its samples.
        size_t avail = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            if (u16(chunk + 8) != 1 || u16(chunk + 22) != 16) return std::nullopt;  // 16-bit PCM only
            wav.channels = u16(chunk + 10);
            wav.rate = int(u32(chunk + 12));
            have_format = wav.channels > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0 && have_format) {
            wav.samples.resize(avail / 2);
            if (!wav.samples.empty()) std::memcpy(wav.samples.data(), bytes.data() + body, wav.samples.size() * 2);
            return wav;
        }
        // Chunks are padded to an even length: a 5-byte body at offset 20 puts the next chunk at
        // 20 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace engine
