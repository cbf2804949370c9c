#pragma once
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// One coverage texture (one byte a pixel) that holds every glyph of every
// font and size drawn so far, packed in shelves, plus a white block that
// solid shapes sample, so text and shapes share draw calls.
class GlyphAtlas {
public:
    static constexpr int SIZE = 2048;

    GlyphAtlas();

    const TexturePtr& texture() const { return texture_; }
    glm::vec2 white_uv() const { return white_uv_; }
    // Finds room for a w × h block (1 px of padding kept around it); false when full.
    bool allocate(int w, int h, glm::ivec2& at);
    void write(glm::ivec2 at, int w, int h, const uint8_t* coverage);
    // Forgets every glyph (fonts notice through the generation).
    void clear();
    uint32_t generation() const { return generation_; }

private:
    TexturePtr texture_;
    glm::vec2 white_uv_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
    uint32_t generation_ = 1;
};

} // namespace engine
