#pragma once
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Pixels the canvas can draw: an image, a video frame that changes every so
// often, the glyph atlas, or the picture of an offscreen view (a render
// target, whose pixels live only on the GPU). Backends upload a texture again
// whenever its revision changes.
class Texture {
public:
    enum class Format : uint8_t { RGBA8, R8 };

    Texture(int width, int height, Format format = Format::RGBA8);
    static std::shared_ptr<Texture> from_image(const Image& image);
    static std::shared_ptr<Texture> render_target(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    bool is_render_target() const { return render_target_; }
    // Colours already multiplied by alpha (offscreen views are).
    bool premultiplied() const { return render_target_; }
    bool smooth() const { return smooth_; }
    void set_smooth(bool on) { smooth_ = on; }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Replaces the pixels (RGBA rows from the top, or one byte a pixel for R8),
    // resizing when needed: video frames go through here. Rows may be padded:
    // `stride` is the bytes per source row (0 = tightly packed).
    void set_pixels(int width, int height, const uint8_t* data, size_t stride = 0);
    // Writes a block in place (the glyph atlas grows glyph by glyph).
    void set_region(int x, int y, int width, int height, const uint8_t* data);
    // For render targets: a new size.
    void resize_target(int width, int height);

    uint64_t revision() const { return revision_; }
    uint64_t id() const { return id_; }

private:
    int width_;
    int height_;
    Format format_;
    bool render_target_ = false;
    bool smooth_ = true;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 1;
    uint64_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace engine
