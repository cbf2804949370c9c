#pragma once
#include "engine/ui/Control.h"
#include "engine/ui/PanelStyle.h"

#include <cstddef>
#include <string>

namespace engine {

// A one-line text entry. Letters come from the platform's text input (Text
// events, so accents and other composed letters arrive whole), which is on
// while the entry has the focus; on touch devices that brings up the
// on-screen keyboard. Backspace and Delete remove whole characters, Left,
// Right, Home and End move the caret, Enter (or keypad Enter) confirms; a
// click puts the caret at the nearest letter. Up, Down and Tab still move the
// focus. The maximum length counts characters, not bytes; letters beyond it
// are dropped. Control characters are never taken into the text.
class TextEntry : public Control {
public:
    TextEntry();

    const std::string& text() const { return text_; }
    // Sets the text (cut to the maximum length), the caret at its end; raises no event.
    void set_text(std::string_view text);
    // 0: no limit.
    void set_max_length(size_t characters);
    size_t max_length() const { return max_length_; }
    void set_placeholder(std::string text) { placeholder_ = std::move(text); }
    const std::string& placeholder() const { return placeholder_; }

    void set_align(Align align) { align_ = align; }
    void set_text_size(float size);
    float text_size() const { return text_size_; }
    void set_font(Font* font);
    void set_text_color(glm::vec4 color) { text_color_ = color; }
    void set_placeholder_color(glm::vec4 color) { placeholder_color_ = color; }
    void set_style(const PanelStyle& style);
    void set_focus_style(const PanelStyle& style);

    // The caret, as a byte offset into text() (always at a character's start).
    size_t caret() const { return caret_; }
    // Where the caret is drawn while the entry has the focus, in the entry's own units.
    Rect2 caret_rect();

    // Raised after each edit with the new text.
    Event<const std::string&> text_changed;
    // Raised by Enter with the text.
    Event<const std::string&> submitted;
    // Confirms from code, as Enter does.
    void submit();

protected:
    glm::vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas) override;
    bool gui_input(const InputEvent& event) override;
    void focus_changed(bool focused) override;
    void update(double dt) override;

private:
    bool key_input(const InputEvent& event);
    void insert(std::string_view typed);
    void erase_before_caret();
    void erase_after_caret();
    size_t previous_boundary(size_t at) const;
    size_t next_boundary(size_t at) const;
    // Where the text starts, given the content box (scrolled to keep the caret in view).
    float text_start(float text_width, float caret_x, const Rect2& content) const;
    size_t caret_near(float x);
    // The text's start and the caret's place in a content box; the same for drawing and for caret_rect.
    struct Placement {
        float start = 0.0f;
        float caret_x = 0.0f;
        float baseline = 0.0f;
    };
    Placement placement(Font* font, const Rect2& content) const;
    const PanelStyle& current_style() const;
    void changed();

    std::string text_;
    std::string placeholder_;
    size_t max_length_ = 0;
    size_t caret_ = 0;
    Align align_ = Align::Begin;
    float text_size_ = 16.0f;
    Font* font_ = nullptr;
    glm::vec4 text_color_{1.0f};
    glm::vec4 placeholder_color_{1.0f, 1.0f, 1.0f, 0.45f};
    PanelStyle style_, focus_style_;
    double blink_ = 0.0;
};

} // namespace engine
