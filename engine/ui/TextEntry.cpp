/*
 * Keeps an editable line of UTF-8 text with a byte-offset caret, and draws both. Input enters
 * through gui_input: a left press places the caret, Text events go to insert and keys to
 * key_input. User edits end in changed, which restarts the blink and raises text_changed, while
 * set_text and set_max_length alter the text silently. Drawing and caret_rect share placement, and
 * text_start derives the scroll from the caret each time, so no offset is stored. The caret must
 * stay on a character boundary, because inserting and erasing cut the bytes there.
 */
#include "engine/ui/TextEntry.h"

#include "engine/core/SceneTree.h"
#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"

#include <cmath>

namespace engine {

namespace {

constexpr double BLINK_PERIOD = 1.1;  // caret shown for the first half
constexpr float CARET_WIDTH = 2.0f;

// Covers the codes below 0x20, Delete and 0x80 to 0x9F, so line breaks and tabs are dropped and
// the text stays on one line.
bool is_control_character(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Keys the entry keeps for itself while focused (the rest may move the
// focus or reach the game): editing keys and those that type something.
bool is_entry_key(Key k) {
    switch (k) {
    case Key::Backspace:
    case Key::Delete:
    case Key::Left:
    case Key::Right:
    case Key::Home:
    case Key::End:
    case Key::Return:
    case Key::KpEnter:
        return true;
    default:
        return int32_t(k) >= 0x20 && int32_t(k) < 0x7F;
    }
}

} // namespace

TextEntry::TextEntry() : Control("TextEntry") {
    set_focus_mode(FocusMode::All);
    set_cursor_shape(Cursor::IBeam);
    // Padding is left at its default of 8 by 4; with the border of 1 the content margin is 9 by 5.
    style_ = {{0.08f, 0.08f, 0.1f, 0.92f}, {0.55f, 0.55f, 0.62f, 1.0f}, 1.0f, 4.0f};
    focus_style_ = style_;
    focus_style_.border_color = {0.9f, 0.9f, 0.95f, 1.0f};
}

void TextEntry::set_text(std::string_view text) {
    text_.clear();
    caret_ = 0;
    // Going through insert applies the same length limit and character filter as typing, and
    // leaves the caret at the end.
    insert(text);
}

void TextEntry::set_max_length(size_t characters) {
    max_length_ = characters;
    if (max_length_ > 0 && utf8::length(text_) > max_length_) {
        text_ = std::string(utf8::prefix(text_, max_length_));
        // The cut falls between characters, so a caret beyond it lands on a valid boundary at the
        // new end.
        caret_ = std::min(caret_, text_.size());
    }
}

void TextEntry::set_text_size(float size) {
    text_size_ = size;
    queue_layout();
}

void TextEntry::set_font(Font* font) {
    font_ = font;
    queue_layout();
}

void TextEntry::set_style(const PanelStyle& style) {
    style_ = style;
    // Both styles count towards the minimum size, so changing either one needs a new layout,
    // focused or not.
    queue_layout();
}

void TextEntry::set_focus_style(const PanelStyle& style) {
    focus_style_ = style;
    queue_layout();
}

const PanelStyle& TextEntry::current_style() const { return has_focus() ? focus_style_ : style_; }

void TextEntry::submit() {
    const std::string text = text_;  // a handler may free the entry
    submitted.emit(text);
}

void TextEntry::changed() {
    blink_ = 0.0;
    // Handlers get a copy, since one may set the text again or free the entry; no member is
    // touched after the emit.
    const std::string text = text_;
    text_changed.emit(text);
}

// ---------------------------------------------------------------- editing

void TextEntry::insert(std::string_view typed) {
    // Counted once and then kept in step, as the limit is in characters while the caret moves in
    // bytes. With a limit of 5 and "abc" in place, typing "defg" adds "de" and stops.
    size_t count = utf8::length(text_);
    for (size_t i = 0; i < typed.size();) {
        const utf8::Character ch = utf8::decode(typed, i);
        const std::string_view bytes = typed.substr(i, ch.bytes);
        i += ch.bytes;
        // Dropped characters are skipped before the limit is checked, so they use up none of it.
        if (!ch.valid || is_control_character(ch.code)) continue;
        if (max_length_ > 0 && count >= max_length_) break;
        text_.insert(caret_, bytes);
        caret_ += bytes.size();
        ++count;
    }
}

// Characters vary in length, so this walks from the start and remembers the last one beginning
// before the offset. In "aé" (3 bytes), offset 3 gives 1 and offset 1 gives 0; offset 0 stays 0.
size_t TextEntry::previous_boundary(size_t at) const {
    size_t last = 0;
    for (size_t i = 0; i < at && i < text_.size();) {
        last = i;
        i += utf8::decode(text_, i).bytes;
    }
    return last;
}

size_t TextEntry::next_boundary(size_t at) const {
    if (at >= text_.size()) return text_.size();
    return at + utf8::decode(text_, at).bytes;
}

void TextEntry::erase_before_caret() {
    if (caret_ == 0) return;
    const size_t from = previous_boundary(caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
}

void TextEntry::erase_after_caret() {
    if (caret_ >= text_.size()) return;
    text_.erase(caret_, next_boundary(caret_) - caret_);
}

// ---------------------------------------------------------------- input

bool TextEntry::gui_input(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::MouseButton:
        if (e.mouse_button != MouseButton::Left) return false;
        if (e.pressed) {
            caret_ = caret_near(e.position.x);
            blink_ = 0.0;
        }
        // The release is taken as well as the press, though only the press moves the caret.
        return true;
    case T::Text: {
        if (!has_focus()) return false;
        // Everything typed may be dropped by the filter or the limit, so comparing with the old
        // text keeps text_changed for real edits.
        const std::string before = text_;
        insert(e.text);
        if (text_ != before) changed();
        return true;
    }
    case T::Key:
        return has_focus() && key_input(e);
    default:
        return false;
    }
}

bool TextEntry::key_input(const InputEvent& e) {
    if (!is_entry_key(e.key)) return false;
    // Releases of the entry's own keys are used up too, without any effect.
    if (!e.pressed) return true;
    // Restarting the blink keeps the caret visible while it is being moved.
    blink_ = 0.0;
    switch (e.key) {
    case Key::Backspace:
        if (caret_ > 0) {
            erase_before_caret();
            changed();
        }
        break;
    case Key::Delete:
        if (caret_ < text_.size()) {
            erase_after_caret();
            changed();
        }
        break;
    case Key::Left: caret_ = previous_boundary(caret_); break;
    case Key::Right: caret_ = next_boundary(caret_); break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = text_.size(); break;
    case Key::Return:
    case Key::KpEnter:
        // Holding Enter down confirms once, not on every repeat.
        if (!e.repeat) submit();
        break;
    default:
        break;  // a letter's key: its character comes as text
    }
    return true;
}

void TextEntry::focus_changed(bool focused) {
    blink_ = 0.0;
    // The platform is reached through the tree, so outside one there is no text input to switch.
    if (!tree()) return;
    Platform& platform = tree()->platform();
    if (focused) platform.start_text_input();
    else platform.stop_text_input();
}

void TextEntry::update(double dt) {
    blink_ = std::fmod(blink_ + dt, BLINK_PERIOD);
}

// ---------------------------------------------------------------- layout and drawing

glm::vec2 TextEntry::content_minimum_size() const {
    // Taking the larger margin of the two styles keeps the minimum size the same when the focus
    // comes or goes. The text itself plays no part, so typing never needs a layout.
    const glm::vec2 margin = glm::max(style_.content_margin(), focus_style_.content_margin());
    Font* font = font_or_default(font_);
    return glm::vec2(text_layout::width(font, "M", text_size_),
                     text_layout::line_height(font, text_size_)) + 2.0f * margin;
}

float TextEntry::text_start(float text_width, float caret_x, const Rect2& content) const {
    if (text_width <= content.size.x) return text_layout::start_in(text_width, content.position.x, content.size.x, align_);
    // Longer than the box: keep the caret in view.
    const float overflow = caret_x + CARET_WIDTH - content.size.x;
    return content.position.x - std::max(overflow, 0.0f);
}

size_t TextEntry::caret_near(float x) {
    Font* font = font_or_default(font_);
    const glm::vec2 box = size();
    const glm::vec2 margin = current_style().content_margin();
    const Rect2 content{margin, box - 2.0f * margin};
    const float full = text_layout::width(font, text_, text_size_);
    const float caret_x = text_layout::width(font, std::string_view(text_).substr(0, caret_), text_size_);
    // Uses the caret from before the click, so the scroll matches the text as it was last placed.
    const float start = text_start(full, caret_x, content);
    size_t best = 0;
    float best_distance = std::abs(x - start);
    for (size_t i = 0; i < text_.size();) {
        i = next_boundary(i);
        const float at = start + text_layout::width(font, std::string_view(text_).substr(0, i), text_size_);
        // The strict comparison gives a tie to the earlier boundary: with boundaries at 10 and 20,
        // a click at 15 picks the one at 10.
        if (std::abs(x - at) < best_distance) {
            best_distance = std::abs(x - at);
            best = i;
        }
    }
    return best;
}

TextEntry::Placement TextEntry::placement(Font* font, const Rect2& content) const {
    Placement p;
    const std::string_view shown = text_.empty() ? std::string_view(placeholder_) : std::string_view(text_);
    const float full = text_layout::width(font, shown, text_size_);
    const float caret_x =
        text_.empty() ? 0.0f : text_layout::width(font, std::string_view(text_).substr(0, caret_), text_size_);
    p.baseline = text_layout::baseline_in(font, text_size_, content.position.y, content.size.y, Align::Center);
    p.start = text_start(full, caret_x, content);
    // With only the placeholder shown, the caret stands where it starts, as
    // before a first letter: never through the middle of a centred placeholder.
    p.caret_x = p.start + caret_x;
    return p;
}

Rect2 TextEntry::caret_rect() {
    Font* font = font_or_default(font_);
    const glm::vec2 box = size();
    const glm::vec2 margin = current_style().content_margin();
    // A box smaller than its margins gives an empty content area instead of a negative size.
    const Rect2 content{margin, glm::max(box - 2.0f * margin, glm::vec2(0.0f))};
    const Placement p = placement(font, content);
    const float top = p.baseline - (font ? font->ascent(text_size_) : text_size_);
    const float bottom = p.baseline + (font ? font->descent(text_size_) : 0.0f);
    return Rect2{{p.caret_x, top}, {CARET_WIDTH, bottom - top}};
}

void TextEntry::draw_control(Canvas& canvas) {
    const PanelStyle& style = current_style();
    const glm::vec2 box = size();
    style.draw(canvas, Rect2{{0.0f, 0.0f}, box});

    Font* font = font_or_default(font_);
    const glm::vec2 margin = style.content_margin();
    const Rect2 content{margin, glm::max(box - 2.0f * margin, glm::vec2(0.0f))};
    const std::string_view shown = text_.empty() ? std::string_view(placeholder_) : std::string_view(text_);
    const Placement p = placement(font, content);
    // Clips to the whole box, not the content area, so scrolled text may run through the padding
    // but not outside the entry.
    canvas.push_clip(Rect2{{0.0f, 0.0f}, box});
    if (!shown.empty())
        draw_text(canvas, {p.start, p.baseline}, shown, text_size_, text_.empty() ? placeholder_color_ : text_color_, font);
    if (has_focus() && blink_ < BLINK_PERIOD * 0.5) canvas.draw_rect(caret_rect(), text_color_);
    canvas.pop_clip();
}

} // namespace engine
