/*
 * Turns device events into the state of named actions. handle() updates the held keys, buttons and
 * axes, then recomputes the actions through refresh(), which takes the strongest source from
 * raw_strength() and stamps the moment an action goes down or up. Queries compare those stamps
 * with the frame or physics step given by set_frame() and set_physics_step(), so these must be set
 * before the events and queries they apply to. Code can also hold actions with press_action() and
 * gather motion, which is tied to the frame number alone.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The pointer leads into actions_, so it must not be kept across an add_action() that appends.
Input::Action* Input::find(std::string_view name) {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}
const Input::Action* Input::find(std::string_view name) const {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

// A known name keeps its bindings and state and takes the new dead zone, which affects the pressed
// state at the next refresh.
void Input::add_action(std::string_view name, float deadzone) {
    if (Action* a = find(name)) {
        a->deadzone = deadzone;
        return;
    }
    Action a;
    a.name = std::string(name);
    a.deadzone = deadzone;
    actions_.push_back(std::move(a));
}

bool Input::has_action(std::string_view name) const { return find(name) != nullptr; }

float Input::deadzone(std::string_view action) const {
    const Action* a = find(action);
    return a ? a->deadzone : 0.0f;
}

// Binding to an unknown name creates the action with the default dead zone of 0.5. This comes
// before find(), as adding can move the actions in memory. Nothing is recomputed here, so a key
// already held counts from the next refresh.
void Input::bind_key(std::string_view action, Key key) {
    if (!has_action(action)) add_action(action);
    Binding b{Binding::Kind::Key};
    b.key = key;
    find(action)->bindings.push_back(b);
}
void Input::bind_pad_button(std::string_view action, PadButton button) {
    if (!has_action(action)) add_action(action);
    Binding b{Binding::Kind::PadButton};
    b.button = button;
    find(action)->bindings.push_back(b);
}
void Input::bind_pad_axis(std::string_view action, PadAxis axis, int sign) {
    if (!has_action(action)) add_action(action);
    Binding b{Binding::Kind::PadAxis};
    b.axis = axis;
    // Kept to -1 or 1, as raw_strength() multiplies the axis value by it; 0 counts as positive.
    b.sign = sign < 0 ? -1 : 1;
    find(action)->bindings.push_back(b);
}
void Input::bind_mouse_button(std::string_view action, MouseButton button) {
    if (!has_action(action)) add_action(action);
    Binding b{Binding::Kind::Mouse};
    b.mouse = button;
    find(action)->bindings.push_back(b);
}

std::vector<Key> Input::keys_of(std::string_view action) const {
    std::vector<Key> out;
    if (const Action* a = find(action))
        for (auto& b : a->bindings)
            if (b.kind == Binding::Kind::Key) out.push_back(b.key);
    return out;
}

std::vector<PadButton> Input::pad_buttons_of(std::string_view action) const {
    std::vector<PadButton> out;
    if (const Action* a = find(action))
        for (auto& b : a->bindings)
            if (b.kind == Binding::Kind::PadButton) out.push_back(b.button);
    return out;
}

void Input::unbind_keys(std::string_view action) {
    if (Action* a = find(action)) {
        std::erase_if(a->bindings, [](const Binding& b) { return b.kind == Binding::Kind::Key; });
        // If a removed key was the last thing holding the action, it is released now instead of at
        // the next device event.
        refresh(*a);
    }
}

void Input::unbind_pad_buttons(std::string_view action) {
    if (Action* a = find(action)) {
        std::erase_if(a->bindings, [](const Binding& b) { return b.kind == Binding::Kind::PadButton; });
        refresh(*a);
    }
}

float Input::raw_strength(const Action& a, float axis_deadzone) const {
    float s = a.code_strength;
    for (const Binding& b : a.bindings) {
        switch (b.kind) {
        case Binding::Kind::Key:
            if (is_key_pressed(b.key)) s = std::max(s, 1.0f);
            break;
        case Binding::Kind::PadButton:
            for (auto& [dev, btn] : pad_buttons_down_)
                if (btn == b.button) s = std::max(s, 1.0f);
            break;
        case Binding::Kind::PadAxis: {
            float v = axes_[int(b.axis)] * float(b.sign);
            if (v > axis_deadzone) s = std::max(s, std::min(v, 1.0f));
            break;
        }
        case Binding::Kind::Mouse:
            if (is_mouse_button_pressed(b.mouse)) s = std::max(s, 1.0f);
            break;
        }
    }
    return s;
}

// Stamps are set only when the state flips, so a second key pressed while the first is held is no
// new press, and letting go of one of two keys is no release.
void Input::refresh(Action& a) {
    float s = raw_strength(a, a.deadzone);
    bool now = s > 0.0f;
    if (now && !a.pressed) {
        // Say physics_steps_ is 7: a press between steps is stamped 7 and matches in a step that
        // runs with the count at 7. A press during that step is stamped 8, since code in the step
        // may already have asked, and shows in the one that runs at 8.
        a.pressed_frame = frame_;
        // The first physics step that has not run yet sees it as just pressed.
        a.pressed_step = in_physics_ ? physics_steps_ + 1 : physics_steps_;
    } else if (!now && a.pressed) {
        a.released_frame = frame_;
        a.released_step = in_physics_ ? physics_steps_ + 1 : physics_steps_;
    }
    a.pressed = now;
    a.strength = s;
}

void Input::refresh_all() {
    for (auto& a : actions_) refresh(a);
}

bool Input::is_pressed(std::string_view action) const {
    const Action* a = find(action);
    return a && a->pressed;
}

bool Input::is_just_pressed(std::string_view action) const {
    const Action* a = find(action);
    if (!a || !a->pressed) return false;
    return in_physics_ ? a->pressed_step == physics_steps_ : a->pressed_frame == frame_;
}

bool Input::is_just_released(std::string_view action) const {
    const Action* a = find(action);
    if (!a || a->pressed) return false;
    return in_physics_ ? a->released_step == physics_steps_ : a->released_frame == frame_;
}

float Input::strength(std::string_view action) const {
    const Action* a = find(action);
    return a ? a->strength : 0.0f;
}

float Input::get_axis(std::string_view negative, std::string_view positive) const {
    return strength(positive) - strength(negative);
}

glm::vec2 Input::get_vector(std::string_view neg_x, std::string_view pos_x, std::string_view neg_y,
                            std::string_view pos_y, float deadzone) const {
    if (deadzone < 0) {
        float sum = 0;
        int n = 0;
        for (auto name : {neg_x, pos_x, neg_y, pos_y})
            if (const Action* a = find(name)) {
                sum += a->deadzone;
                ++n;
            }
        deadzone = n ? sum / float(n) : 0.5f;
    }
    // Undeadened strengths, so that the circular dead zone (not each action's) decides.
    auto raw = [&](std::string_view name) {
        const Action* a = find(name);
        return a ? raw_strength(*a, 0.0f) : 0.0f;
    };
    glm::vec2 v(raw(pos_x) - raw(neg_x), raw(pos_y) - raw(neg_y));
    float len = glm::length(v);
    if (len <= deadzone || len == 0.0f) return {0, 0};
    // With a dead zone of 0.2, a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, so the output
    // starts from 0 at the edge and not with a jump. Two keys giving (1, 1) have length 1.41 and
    // are cut to length 1, about (0.71, 0.71).
    float scaled = std::min(1.0f, (len - deadzone) / (1.0f - deadzone));
    return v * (scaled / len);
}

// The first matching binding decides. An event on a bound axis matches whatever its direction:
// with a sign of -1 and a dead zone of 0.5, a value of 0.8 returns true with pressed false.
// Callers that need a press must therefore read pressed, which is left untouched when the result
// is false. Key repeats match too, though handle() drops them.
bool Input::is_action_event(const InputEvent& e, std::string_view action, bool* pressed) const {
    const Action* a = find(action);
    if (!a) return false;
    using T = InputEvent::Type;
    if (e.type == T::Action) {
        if (e.text != action) return false;
        if (pressed) *pressed = e.pressed;
        return true;
    }
    for (const Binding& b : a->bindings) {
        bool match = false, down = e.pressed;
        switch (b.kind) {
        case Binding::Kind::Key:
            match = e.type == T::Key && e.key == b.key;
            break;
        case Binding::Kind::PadButton:
            match = e.type == T::PadButton && e.pad_button == b.button;
            break;
        case Binding::Kind::PadAxis:
            match = e.type == T::PadAxis && e.pad_axis == b.axis;
            down = e.value * float(b.sign) > a->deadzone;
            break;
        case Binding::Kind::Mouse:
            match = e.type == T::MouseButton && e.mouse_button == b.mouse;
            break;
        }
        if (!match) continue;
        if (pressed) *pressed = down;
        return true;
    }
    return false;
}

// The strength stays in force, whatever the devices do, until another call changes it or
// release_all() clears it; a strength of 0 does not press.
void Input::press_action(std::string_view action, float s) {
    Action* a = find(action);
    if (!a) return;
    a->code_strength = std::clamp(s, 0.0f, 1.0f);
    refresh(*a);
}

void Input::release_action(std::string_view action) {
    Action* a = find(action);
    if (!a) return;
    a->code_strength = 0;
    refresh(*a);
}

// Ends in refresh_all(), so actions that were held report as just released. Connected pads, the
// mouse position and gathered motion are kept.
void Input::release_all() {
    keys_down_.clear();
    mouse_buttons_ = 0;
    pad_buttons_down_.clear();
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
    for (auto& a : actions_) a.code_strength = 0;
    refresh_all();
}

// Motion is kept with the frame it was gathered in, rather than cleared when a
// frame begins: the tree moves to the next frame number as soon as a frame
// ends, so what code adds between frames already counts for the next one and
// survives that frame's start.
void Input::add_motion(std::string_view action, float amount) {
    Action* a = find(action);
    if (!a) return;
    if (a->motion_frame != frame_) {
        a->motion = 0;
        a->motion_frame = frame_;
    }
    a->motion += amount;
}

float Input::motion(std::string_view action) const {
    const Action* a = find(action);
    return a && a->motion_frame == frame_ ? a->motion : 0.0f;
}

glm::vec2 Input::get_motion_vector(std::string_view neg_x, std::string_view pos_x, std::string_view neg_y,
                                   std::string_view pos_y) const {
    return {motion(pos_x) - motion(neg_x), motion(pos_y) - motion(neg_y)};
}

bool Input::is_key_pressed(Key key) const {
    return std::find(keys_down_.begin(), keys_down_.end(), key) != keys_down_.end();
}

bool Input::is_mouse_button_pressed(MouseButton b) const { return (mouse_buttons_ >> int(b)) & 1u; }

float Input::pad_axis(PadAxis axis) const { return axis == PadAxis::Invalid ? 0.0f : axes_[int(axis)]; }

// Cases that break have changed held state and go on to refresh_all(). Those that return changed
// nothing an action reads, or called a method that refreshes by itself.
void Input::handle(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::Key:
        if (e.repeat) return;
        if (e.pressed) {
            if (!is_key_pressed(e.key)) keys_down_.push_back(e.key);
        } else {
            std::erase(keys_down_, e.key);
        }
        break;
    case T::MouseButton:
        mouse_position_ = e.position;
        if (e.pressed) mouse_buttons_ |= 1u << int(e.mouse_button);
        else mouse_buttons_ &= ~(1u << int(e.mouse_button));
        break;
    case T::MouseMotion:
        mouse_position_ = e.position;
        return;
    case T::PadButton:
        // Kept with its device, so letting go on one pad leaves the same button held on another.
        if (e.pressed) pad_buttons_down_.emplace_back(e.device, e.pad_button);
        else std::erase(pad_buttons_down_, std::make_pair(e.device, e.pad_button));
        break;
    case T::PadAxis:
        if (e.pad_axis != PadAxis::Invalid) axes_[int(e.pad_axis)] = std::clamp(e.value, -1.0f, 1.0f);
        break;
    case T::PadAdded:
        if (std::find(pads_.begin(), pads_.end(), e.device) == pads_.end()) pads_.push_back(e.device);
        return;
    case T::PadRemoved:
        std::erase(pads_, e.device);
        std::erase_if(pad_buttons_down_, [&](auto& p) { return p.first == e.device; });
        if (pads_.empty()) std::fill(std::begin(axes_), std::end(axes_), 0.0f);
        break;
    case T::Action:
        if (e.pressed) press_action(e.text, e.value);
        else release_action(e.text);
        return;
    case T::Notice:
        if (e.notice == Notice::FocusLost || e.notice == Notice::AppPaused) release_all();
        return;
    default:
        return;
    }
    refresh_all();
}

} // namespace engine

namespace engine {

// The bind calls create the actions, so those not yet known get a dead zone of 0.5 and existing
// ones keep theirs. Bindings are appended: a second call would list each of them twice. The
// negative half of LeftY stands for up.
void add_ui_navigation_actions(Input& in) {
    in.bind_key(UI_UP, Key::Up);
    in.bind_pad_button(UI_UP, PadButton::DpadUp);
    in.bind_pad_axis(UI_UP, PadAxis::LeftY, -1);
    in.bind_key(UI_DOWN, Key::Down);
    in.bind_pad_button(UI_DOWN, PadButton::DpadDown);
    in.bind_pad_axis(UI_DOWN, PadAxis::LeftY, +1);
    in.bind_key(UI_LEFT, Key::Left);
    in.bind_pad_button(UI_LEFT, PadButton::DpadLeft);
    in.bind_pad_axis(UI_LEFT, PadAxis::LeftX, -1);
    in.bind_key(UI_RIGHT, Key::Right);
    in.bind_pad_button(UI_RIGHT, PadButton::DpadRight);
    in.bind_pad_axis(UI_RIGHT, PadAxis::LeftX, +1);
    in.bind_key(UI_ACCEPT, Key::Return);
    in.bind_key(UI_ACCEPT, Key::KpEnter);
    in.bind_key(UI_ACCEPT, Key::Space);
    in.bind_pad_button(UI_ACCEPT, PadButton::A);
    in.bind_key(UI_CANCEL, Key::Escape);
    in.bind_pad_button(UI_CANCEL, PadButton::B);
    in.bind_key(UI_FOCUS_NEXT, Key::Tab);
}

} // namespace engine
