/*
 * Turns characters into bitmaps in an atlas shared through the font library, and gives text
 * metrics in pixels. A glyph is looked up in the font's own cache, then sought in a fallback face
 * or replaced by a substitute, and otherwise rendered by FreeType and copied into the atlas.
 * Cached glyphs hold atlas coordinates, so they are only good for one atlas generation.
 */
#include "engine/render/Font.h"

#include "engine/render/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Font::Font(FontLibrary& library, FT_FaceRec_* face, std::string path)
    : library_(library), face_(face), path_(std::move(path)) {}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

int Font::pixel_size_for(float size) {
    if (!std::isfinite(size)) return 1;
    // 13.6 gives 14, and layout scales by 13.6 / 14 to make up the difference; 0.3 rounds to 0 and
    // is raised to 1.
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

bool Font::has_glyph(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }

// The returned reference lasts until a later call clears the cache.
const Font::Glyph& Font::glyph(char32_t cp, int px) {
    GlyphAtlas& atlas = library_.atlas();
    if (atlas_generation_ != atlas.generation()) {
        glyphs_.clear();
        atlas_generation_ = atlas.generation();
    }
    px = std::clamp(px, 1, 512);
    // The size takes the low 10 bits, which hold up to 1023: 'A' (65) at 16 px gives 65 * 1024 +
    // 16 = 66576.
    const uint64_t key = (static_cast<uint64_t>(cp) << 10) | static_cast<uint64_t>(px);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    if (!has_glyph(cp)) {
        if (Font* other = library_.fallback_for(cp, this)) {
            g = other->glyph(cp, px);
            // The fallback may have filled the atlas and cleared it: start over next frame.
            if (atlas_generation_ != atlas.generation()) return glyphs_[key] = g;
            return glyphs_.emplace(key, g).first->second;
        }
        // Excluding both substitutes ends the recursion; if no face has them, this face's
        // missing-glyph shape is drawn.
        if (cp != 0xFFFD && cp != '?') {
            g = glyph(has_glyph(0xFFFD) ? 0xFFFD : '?', px);
            return glyphs_.emplace(key, g).first->second;
        }
    }
    if (!rasterize(cp, px, g)) {
        // The atlas is full: forget everything and make room (a frame may show
        // a missing letter until the glyphs are made again).
        atlas.clear();
        glyphs_.clear();
        atlas_generation_ = atlas.generation();
        rasterize(cp, px, g);
    }
    return glyphs_.emplace(key, g).first->second;
}

bool Font::rasterize(char32_t cp, int px, Glyph& g) {
    if (current_px_ != px) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px));
        current_px_ = px;
    }
    g = Glyph{};
    // False is kept for a full atlas, since it makes the caller clear it; a failed load counts as
    // done and leaves an empty glyph.
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return true;
    FT_GlyphSlot slot = face_->glyph;
    // 16.16 fixed point: 557056 is 8.5 px.
    g.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Blanks such as the space keep their advance but take no atlas room.
    if (w == 0 || h == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return true;
    glm::ivec2 at;
    GlyphAtlas& atlas = library_.atlas();
    if (!atlas.allocate(w, h, at)) return false;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, w, rows.begin() + static_cast<ptrdiff_t>(y) * w);
    atlas.write(at, w, h, rows.data());
    const float s = static_cast<float>(GlyphAtlas::SIZE);
    // FreeType measures the top upward from the baseline, while y here grows downward.
    g.offset = {static_cast<float>(slot->bitmap_left), -static_cast<float>(slot->bitmap_top)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.uv0 = glm::vec2(at) / s;
    g.uv1 = glm::vec2(at + glm::ivec2(w, h)) / s;
    return true;
}

float Font::measure(std::string_view text, float size) {
    // Measuring also rasterizes glyphs not yet cached.
    return layout(text, size, [](const Glyph&, float, float) {});
}

float Font::ascent(float size) const {
    // Font units to pixels: 1600 of 2000 units at size 20 is 16. The floor of 1 avoids dividing by
    // zero.
    return static_cast<float>(face_->ascender) / std::max<float>(face_->units_per_EM, 1) * size;
}
float Font::descent(float size) const {
    return -static_cast<float>(face_->descender) / std::max<float>(face_->units_per_EM, 1) * size;
}
float Font::line_height(float size) const {
    return static_cast<float>(face_->height) / std::max<float>(face_->units_per_EM, 1) * size;
}

} // namespace engine
