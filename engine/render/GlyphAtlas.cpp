/*
 * Packs glyph bitmaps into one texture from left to right in rows, opening a new row when one is
 * full and reclaiming space only through clear().
 */
#include "engine/render/GlyphAtlas.h"

#include <vector>

namespace engine {

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture>(SIZE, SIZE, Texture::Format::R8)) { clear(); }

void GlyphAtlas::clear() {
    std::vector<uint8_t> white(8 * 8, 255);
    std::vector<uint8_t> blank(static_cast<size_t>(SIZE) * SIZE, 0);
    texture_->set_pixels(SIZE, SIZE, blank.data());
    texture_->set_region(0, 0, 8, 8, white.data());
    // The middle of the white block, so a filtered sample stays clear of its edges.
    white_uv_ = glm::vec2(4.0f / SIZE, 4.0f / SIZE);
    shelf_x_ = 10;
    shelf_y_ = 0;
    shelf_h_ = 10;
    ++generation_;
}

bool GlyphAtlas::allocate(int w, int h, glm::ivec2& at) {
    if (w <= 0 || h <= 0 || w + 2 > SIZE || h + 2 > SIZE) return false;
    if (shelf_x_ + w + 2 > SIZE) {
        // The row is closed for good, as high as its tallest block plus padding.
        shelf_y_ += shelf_h_;
        shelf_x_ = 0;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + 2 > SIZE) return false;
    at = {shelf_x_ + 1, shelf_y_ + 1};
    shelf_x_ += w + 2;
    if (h + 2 > shelf_h_) shelf_h_ = h + 2;
    return true;
}

void GlyphAtlas::write(glm::ivec2 at, int w, int h, const uint8_t* coverage) {
    texture_->set_region(at.x, at.y, w, h, coverage);
}

} // namespace engine
