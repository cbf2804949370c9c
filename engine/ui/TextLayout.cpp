/*
 * Turns font metrics into line sizes and positions, with alignment as the share of spare room
 * placed before the text.
 */
#include "engine/ui/TextLayout.h"

#include "engine/render/Font.h"

#include <cmath>

namespace engine::text_layout {

namespace {
float fraction(Align align) { return align == Align::Begin ? 0.0f : align == Align::Center ? 0.5f : 1.0f; }
} // namespace

float width(Font* font, std::string_view text, float size) {
    return font && size > 0.0f ? font->measure(text, size) : 0.0f;
}

float line_height(Font* font, float size) {
    // Written as a negation so that a NaN size is refused too.
    if (!font || !(size > 0.0f)) return 0.0f;
    return std::ceil(font->ascent(size) + font->descent(size));
}

float baseline_in(Font* font, float size, float box_top, float box_height, Align align) {
    if (!font || !(size > 0.0f)) return box_top;
    const float ascent = font->ascent(size), descent = font->descent(size);
    return box_top + (box_height - (ascent + descent)) * fraction(align) + ascent;
}

float start_in(float text_width, float box_left, float box_width, Align align) {
    // Text 40 wide centred in 101 starts at round(30.5) = 31; whole-unit offsets result, negative
    // when centred text is wider.
    return box_left + std::round((box_width - text_width) * fraction(align));
}

} // namespace engine::text_layout
