/*
 * Keeps a few press flags and works out everything else from them when asked. gui_input and the
 * focus and capture callbacks set the flags, state() ranks them into one state, and draw_control
 * picks the panel and the text colour by it, so a changed flag needs no further call to show. The
 * measured text width is cached, and the setters that change it clear the cache and ask for a new
 * layout.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/ui/TextLayout.h"

namespace engine {

Button::Button(std::string text) : Control("Button"), text_(std::move(text)) {
    set_focus_mode(FocusMode::All);
    set_cursor_shape(Cursor::PointingHand);
    // A plain look, so that a button nobody styled still reads as one.
    PanelStyle normal{{0.16f, 0.16f, 0.2f, 0.92f}, {0.55f, 0.55f, 0.62f, 1.0f}, 1.0f, 4.0f};
    PanelStyle lit = normal;
    lit.fill = {0.24f, 0.24f, 0.3f, 0.95f};
    lit.border_color = {0.85f, 0.85f, 0.9f, 1.0f};
    PanelStyle down = lit;
    down.fill = {0.1f, 0.1f, 0.13f, 0.95f};
    PanelStyle off = normal;
    off.fill.w = 0.5f;
    off.border_color.w = 0.4f;
    // In the order of ButtonState, whose values index both arrays: normal, hover, focus, pressed,
    // disabled. Hover and focus share the lit look.
    styles_ = {normal, lit, lit, down, off};
    text_colors_ = {glm::vec4(0.9f, 0.9f, 0.92f, 1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f),
                    glm::vec4(0.9f, 0.9f, 0.92f, 0.4f)};
}

void Button::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // A negative width marks the cache as stale; text_width() measures again on its next call.
    width_ = -1.0f;
    queue_layout();
}

void Button::set_text_size(float size) {
    text_size_ = size;
    width_ = -1.0f;
    queue_layout();
}

void Button::set_font(Font* font) {
    font_ = font;
    width_ = -1.0f;
    queue_layout();
}

void Button::set_style(ButtonState state, const PanelStyle& style) {
    styles_[size_t(state)] = style;
    // Any state's margin can widen the least size, so even a style not showing now needs a new
    // layout.
    queue_layout();
}

void Button::set_disabled(bool disabled) {
    if (disabled == disabled_) return;
    disabled_ = disabled;
    // Drops a half-done press, so a release that comes after enabling it again cannot complete it.
    mouse_down_ = accept_down_ = false;
    // After the flags are set, because giving up the focus raises focus_exited, whose handlers
    // then see the button as disabled.
    if (disabled_) release_focus();
}

ButtonState Button::state() const {
    if (disabled_) return ButtonState::Disabled;
    // Dragging off the button during a press ends the pressed look and coming back restores it;
    // ui_accept has no pointer, so its flag counts alone.
    if ((mouse_down_ && mouse_inside_) || accept_down_) return ButtonState::Pressed;
    if (is_hovered()) return ButtonState::Hover;
    if (has_focus()) return ButtonState::Focus;
    return ButtonState::Normal;
}

bool Button::can_take_focus() const { return !disabled_ && Control::can_take_focus(); }

Cursor Button::cursor_shape() const { return disabled_ ? Cursor::Arrow : Control::cursor_shape(); }

void Button::press() {
    if (disabled_) return;
    pressed.emit();  // last: a handler may free this button
}

float Button::text_width() const {
    if (width_ < 0.0f) width_ = text_layout::width(font_or_default(font_), text_, text_size_);
    return width_;
}

glm::vec2 Button::content_minimum_size() const {
    // Room for the widest margins of any state, so the size does not jump.
    glm::vec2 margin(0.0f);
    for (const PanelStyle& s : styles_) margin = glm::max(margin, s.content_margin());
    return glm::vec2(text_width(), text_layout::line_height(font_or_default(font_), text_size_)) + 2.0f * margin;
}

void Button::draw_control(Canvas& canvas) {
    const ButtonState s = state();
    const glm::vec2 box = size();
    styles_[size_t(s)].draw(canvas, Rect2{{0.0f, 0.0f}, box});
    if (text_.empty()) return;
    Font* font = font_or_default(font_);
    const float x = text_layout::start_in(text_width(), 0.0f, box.x, Align::Center);
    const float y = text_layout::baseline_in(font, text_size_, 0.0f, box.y, Align::Center);
    draw_text(canvas, {x, y}, text_, text_size_, text_colors_[size_t(s)], font);
}

bool Button::gui_input(const InputEvent& e) {
    using T = InputEvent::Type;
    if (disabled_) return false;
    if (e.type == T::MouseButton && e.mouse_button == MouseButton::Left) {
        if (e.pressed) {
            mouse_down_ = mouse_inside_ = true;
            return true;
        }
        const bool over = Rect2{{0.0f, 0.0f}, size()}.contains(e.position);
        // The flags are copied and cleared before press(), since a handler may free the button and
        // no member may be touched afterwards.
        const bool was_down = mouse_down_;
        mouse_down_ = mouse_inside_ = false;
        if (was_down && over) press();
        return true;
    }
    if (e.type == T::MouseMotion) {
        if (mouse_down_) mouse_inside_ = Rect2{{0.0f, 0.0f}, size()}.contains(e.position);
        return false;
    }
    if (!tree() || !has_focus()) return false;
    bool down = false;
    if (!tree()->input().is_action_event(e, UI_ACCEPT, &down)) return false;
    // Repeats of a held key are used up without effect, so they neither press again nor reach the
    // navigation in Gui.
    if (e.repeat) return true;
    if (down) {
        accept_down_ = true;
    } else if (accept_down_) {
        accept_down_ = false;
        press();
    }
    return true;
}

void Button::focus_changed(bool focused) {
    // The release will go to whichever control has the focus next, so the flag would otherwise
    // stay set.
    if (!focused) accept_down_ = false;
}

void Button::mouse_capture_lost() { mouse_down_ = mouse_inside_ = false; }

} // namespace engine
