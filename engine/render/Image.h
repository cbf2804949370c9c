#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: RGBA, 8 bits a channel, rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    const uint8_t* pixel(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }

    // A PNG (or any format stb_image reads) from a file or from memory; an
    // empty image when it cannot be read, with the reason in `error` if given.
    static Image load(const std::string& path, std::string* error = nullptr);
    static Image decode(const uint8_t* data, size_t size, std::string* error = nullptr);
    // Writes a PNG; false when the file cannot be written.
    bool save_png(const std::string& path) const;

    // The share (0 to 1) of pixels where any of red, green or blue differs by
    // more than `tolerance` between two images of one size; -1 when the sizes
    // differ or either is empty.
    static double share_differing(const Image& a, const Image& b, int tolerance);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
