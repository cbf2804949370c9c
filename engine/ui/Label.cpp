/*
 * Shows one line of text, measuring it lazily. Setters that affect the measure mark the cached
 * width stale and queue a layout; the layout's size query or the next draw then measures once
 * through text_width.
 */
#include "engine/ui/Label.h"

#include "engine/ui/TextLayout.h"

namespace engine {

Label::Label(std::string text, float text_size, glm::vec4 color)
    : Control("Label"), text_(std::move(text)), text_size_(text_size), color_(color) {
    set_mouse_filter(MouseFilter::Ignore);
}

void Label::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // A negative width means not measured; text_width replaces it when next asked.
    width_ = -1.0f;
    queue_layout();
}

void Label::set_text_size(float size) {
    text_size_ = size;
    width_ = -1.0f;
    queue_layout();
}

void Label::set_font(Font* font) {
    font_ = font;
    width_ = -1.0f;
    queue_layout();
}

// Alignment only shifts the text inside the box, so neither the cached width nor the layout is
// touched.
void Label::set_align(Align horizontal, Align vertical) {
    h_align_ = horizontal;
    v_align_ = vertical;
}

float Label::text_width() const {
    if (width_ < 0.0f) width_ = text_layout::width(font_or_default(font_), text_, text_size_);
    return width_;
}

glm::vec2 Label::content_minimum_size() const {
    // The height ignores the text, so an empty label still takes a full line.
    return {text_width(), text_layout::line_height(font_or_default(font_), text_size_)};
}

void Label::draw_control(Canvas& canvas) {
    if (text_.empty() || color_.w <= 0.0f) return;
    Font* font = font_or_default(font_);
    const glm::vec2 box = size();
    const float x = text_layout::start_in(text_width(), 0.0f, box.x, h_align_);
    const float y = text_layout::baseline_in(font, text_size_, 0.0f, box.y, v_align_);
    draw_text(canvas, {x, y}, text_, text_size_, color_, font);
}

} // namespace engine
