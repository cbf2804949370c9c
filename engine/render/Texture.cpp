/*
 * Keeps a texture's pixels on the CPU with a revision number that rises on each accepted change.
 * Render targets go another way: they hold no pixels, ignore both pixel setters and change only in
 * size. Calls with unusable arguments return without touching the texture or its revision.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

static std::atomic<uint64_t> next_texture_id{1};

static int bytes_per_pixel(Texture::Format f) { return f == Texture::Format::R8 ? 1 : 4; }

Texture::Texture(int width, int height, Format format)
    : width_(std::clamp(width, 1, 16384)), height_(std::clamp(height, 1, 16384)), format_(format),
      id_(next_texture_id++) {
    // Starts zeroed, at the clamped size.
    pixels_.assign(static_cast<size_t>(width_) * height_ * bytes_per_pixel(format_), 0);
}

std::shared_ptr<Texture> Texture::from_image(const Image& image) {
    auto t = std::make_shared<Texture>(std::max(image.width(), 1), std::max(image.height(), 1));
    // An empty image leaves a single zeroed pixel.
    if (!image.empty()) t->set_pixels(image.width(), image.height(), image.pixels().data());
    return t;
}

std::shared_ptr<Texture> Texture::render_target(int width, int height) {
    auto t = std::make_shared<Texture>(1, 1);
    // Set before resize_target, which does nothing on an ordinary texture.
    t->render_target_ = true;
    t->pixels_.clear();
    t->resize_target(width, height);
    return t;
}

void Texture::set_pixels(int width, int height, const uint8_t* data, size_t stride) {
    if (render_target_ || !data || width <= 0 || height <= 0 || width > 16384 || height > 16384) return;
    const size_t bpp = bytes_per_pixel(format_);
    const size_t row = static_cast<size_t>(width) * bpp;
    // A stride shorter than a row, 0 included, means tightly packed. A 3-pixel RGBA8 row is 12
    // bytes; with stride 16 the second row is read from byte 16 and stored at byte 12.
    if (stride < row) stride = row;
    width_ = width;
    height_ = height;
    pixels_.resize(row * height);
    for (int y = 0; y < height; ++y) std::memcpy(&pixels_[y * row], data + y * stride, row);
    ++revision_;
}

void Texture::set_region(int x, int y, int w, int h, const uint8_t* data) {
    if (render_target_ || !data || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_) return;
    const size_t bpp = bytes_per_pixel(format_);
    // Source rows are tightly packed. In an R8 texture 8 wide, a block at (3, 2) starts at byte 2
    // × 8 + 3 = 19.
    for (int r = 0; r < h; ++r)
        std::memcpy(&pixels_[((static_cast<size_t>(y) + r) * width_ + x) * bpp], data + r * w * bpp, w * bpp);
    ++revision_;
}

void Texture::resize_target(int width, int height) {
    if (!render_target_) return;
    width_ = std::clamp(width, 1, 8192);
    height_ = std::clamp(height, 1, 8192);
    ++revision_;
}

} // namespace engine
