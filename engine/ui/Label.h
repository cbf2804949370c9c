#pragma once
#include "engine/ui/Control.h"

#include <string>

namespace engine {

// One line of text. It needs the text's measured width and one line's height
// (an empty label keeps the height of a line of its size, so it serves as a
// gap); the text sits in its rectangle by the two alignments. It ignores the
// mouse unless told otherwise.
class Label : public Control {
public:
    explicit Label(std::string text = "", float text_size = 16.0f, glm::vec4 color = glm::vec4(1.0f));

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    float text_size() const { return text_size_; }
    void set_text_size(float size);
    const glm::vec4& color() const { return color_; }
    void set_color(glm::vec4 color) { color_ = color; }
    // Null: the default face.
    void set_font(Font* font);
    void set_align(Align horizontal, Align vertical = Align::Center);
    Align h_align() const { return h_align_; }

protected:
    glm::vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas) override;

private:
    float text_width() const;

    std::string text_;
    float text_size_;
    glm::vec4 color_;
    Font* font_ = nullptr;
    Align h_align_ = Align::Begin, v_align_ = Align::Center;
    mutable float width_ = -1.0f;  // measured on first need after a change
};

} // namespace engine
