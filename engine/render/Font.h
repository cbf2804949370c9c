#pragma once
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

struct FT_FaceRec_;

namespace engine {

class FontLibrary;

// A typeface (TTF/OTF through FreeType) drawn at any pixel size. Glyphs are
// rasterized into the shared atlas on first use; a letter the face lacks is
// taken from a fallback face that has it.
class Font {
public:
    struct Glyph {
        glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's top left, px
        glm::vec2 size{0.0f};    // bitmap size, px (0 for blanks)
        glm::vec2 uv0{0.0f}, uv1{0.0f};
        float advance = 0.0f;
    };

    Font(FontLibrary& library, FT_FaceRec_* face, std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    bool has_glyph(char32_t cp) const;

    // Width of the text at the size: the sum of the advances, in pixels.
    float measure(std::string_view utf8, float size);
    float ascent(float size) const;
    float descent(float size) const;  // positive, below the baseline
    float line_height(float size) const;

    // Calls fn(glyph, pen_x, scale) for each letter, pen_x measured from the
    // text's start; returns the full advance. Measuring and drawing share it.
    template <class Fn>
    float layout(std::string_view utf8, float size, Fn&& fn);

    // The glyph at an integer pixel size (1..512), made on first use.
    const Glyph& glyph(char32_t cp, int pixel_size);
    static int pixel_size_for(float size);

private:
    bool rasterize(char32_t cp, int px, Glyph& out);

    FontLibrary& library_;
    FT_FaceRec_* face_;
    std::string path_;
    int current_px_ = 0;
    uint32_t atlas_generation_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

} // namespace engine

#include "engine/core/Utf8.h"

namespace engine {

template <class Fn>
float Font::layout(std::string_view text, float size, Fn&& fn) {
    if (!(size > 0)) return 0.0f;
    const int px = pixel_size_for(size);
    const float scale = size / static_cast<float>(px);
    float pen = 0.0f;
    for (size_t i = 0; i < text.size();) {
        const utf8::Character ch = utf8::decode(text, i);
        i += ch.bytes;
        const char32_t cp = ch.valid ? ch.code : 0xFFFD;
        if (cp == '\n' || cp == '\r') continue;  // one line: texts are not wrapped
        const Glyph& g = glyph(cp, px);
        fn(g, pen, scale);
        pen += g.advance * scale;
    }
    return pen;
}

} // namespace engine
