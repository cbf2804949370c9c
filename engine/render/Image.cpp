/*
 * Holds pictures as tightly packed rows of four-byte RGBA pixels, read and written through
 * stb_image. load() reads the whole file and hands it to decode(); on failure both return an empty
 * image and, if error is given, say why in it.
 */
#include "engine/render/Image.h"

#include <cstdlib>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

Image::Image(int width, int height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Image Image::decode(const uint8_t* data, size_t size, std::string* error) {
    // stb_image takes the length as an int, hence the upper limit. An empty file read by load()
    // also ends here.
    if (!data || size == 0 || size > 0x7fffffff) {
        if (error) *error = "no data";
        return {};
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand other formats, so the buffer matches pixels_ in size.
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!px) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return {};
    }
    Image img(w, h);
    std::memcpy(img.pixels_.data(), px, img.pixels_.size());
    stbi_image_free(px);
    return img;
}

Image Image::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes.data(), bytes.size(), error);
}

// Returns -1 when the images are empty or differ in size. Alpha is ignored, and a pixel counts
// once however many channels differ: 5 such pixels in a 10 by 10 image give 0.05.
double Image::share_differing(const Image& a, const Image& b, int tolerance) {
    if (a.empty() || a.width() != b.width() || a.height() != b.height()) return -1.0;
    const size_t count = static_cast<size_t>(a.width()) * static_cast<size_t>(a.height());
    size_t differing = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &a.pixels_[i * 4];
        const uint8_t* q = &b.pixels_[i * 4];
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - int(q[c])) > tolerance) {
                ++differing;
                break;
            }
    }
    return static_cast<double>(differing) / static_cast<double>(count);
}

bool Image::save_png(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

} // namespace engine
