#pragma once
#include "engine/ui/Control.h"
#include "engine/ui/PanelStyle.h"

#include <array>
#include <string>

namespace engine {

// What a button shows. Disabled wins over pressed, pressed over hovered,
// hovered over focused.
enum class ButtonState : uint8_t { Normal, Hover, Focus, Pressed, Disabled };

// A button with one line of centred text on a styled panel, a text colour
// and a panel style for each state, and the pointing hand over it. It is
// pressed by a left click (or a tap) let go over it, or by ui_accept while it
// has the focus (on the release, so a press that moved the focus here does
// not count). A disabled button shows its disabled look, takes no focus and
// is never pressed; it still stops the mouse.
class Button : public Control {
public:
    explicit Button(std::string text = "");

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    float text_size() const { return text_size_; }
    void set_text_size(float size);
    void set_font(Font* font);

    void set_text_color(ButtonState state, glm::vec4 color) { text_colors_[size_t(state)] = color; }
    const glm::vec4& text_color(ButtonState state) const { return text_colors_[size_t(state)]; }
    void set_style(ButtonState state, const PanelStyle& style);
    const PanelStyle& style(ButtonState state) const { return styles_[size_t(state)]; }

    bool disabled() const { return disabled_; }
    void set_disabled(bool disabled);

    // The state it draws now.
    ButtonState state() const;

    bool can_take_focus() const override;
    Cursor cursor_shape() const override;

    // Raised once per press, as by the player.
    Event<> pressed;
    // Presses it from code (nothing happens while disabled).
    void press();

protected:
    glm::vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas) override;
    bool gui_input(const InputEvent& event) override;
    void focus_changed(bool focused) override;
    void mouse_capture_lost() override;

private:
    float text_width() const;

    std::string text_;
    float text_size_ = 16.0f;
    Font* font_ = nullptr;
    std::array<glm::vec4, 5> text_colors_;
    std::array<PanelStyle, 5> styles_;
    bool disabled_ = false;
    bool mouse_down_ = false;    // a left press it took, not yet let go
    bool mouse_inside_ = false;  // the pointer is over it during that press
    bool accept_down_ = false;   // ui_accept went down while focused
    mutable float width_ = -1.0f;
};

} // namespace engine
