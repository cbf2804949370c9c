#pragma once
#include "engine/input/InputEvent.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named input actions and the state of the devices.
//
// An action is pressed while any of its bound keys, pad buttons, pad axes (past
// the action's dead zone) or mouse buttons is held, or while code holds it with
// press_action; code presses behave exactly like a held key. "Just pressed" is
// true for the frame in which the action went down, and, inside physics steps,
// for the first physics step after it went down, even when a frame runs no or
// several steps.
//
// Actions also gather motion: amounts added during one frame (a finger
// dragged across the screen to turn the camera) that its physics steps and its
// update read, and that start again from zero with the next frame. Motion added
// between two frames belongs to the next one, like a press from code.
class Input {
public:
    // ---- the input map ----
    void add_action(std::string_view name, float deadzone = 0.5f);
    bool has_action(std::string_view name) const;
    // The action's dead zone; 0 for an unknown action.
    float deadzone(std::string_view action) const;
    void bind_key(std::string_view action, Key key);
    void bind_pad_button(std::string_view action, PadButton button);
    // sign -1 binds the axis' negative half, +1 its positive half.
    void bind_pad_axis(std::string_view action, PadAxis axis, int sign);
    void bind_mouse_button(std::string_view action, MouseButton button);
    // Keys and pad buttons bound to an action (for showing controls).
    std::vector<Key> keys_of(std::string_view action) const;
    std::vector<PadButton> pad_buttons_of(std::string_view action) const;
    // Takes the action's keys, or its pad buttons, off it (its axes and mouse
    // buttons stay): a player's rebinding starts from here.
    void unbind_keys(std::string_view action);
    void unbind_pad_buttons(std::string_view action);

    // ---- action state ----
    bool is_pressed(std::string_view action) const;
    bool is_just_pressed(std::string_view action) const;
    bool is_just_released(std::string_view action) const;
    float strength(std::string_view action) const;
    // strength(positive) - strength(negative).
    float get_axis(std::string_view negative, std::string_view positive) const;
    // A 2D vector from four actions, with a circular dead zone (the actions'
    // own when deadzone < 0), rescaled so its length goes from 0 at the dead
    // zone to 1 at full tilt.
    glm::vec2 get_vector(std::string_view neg_x, std::string_view pos_x, std::string_view neg_y,
                         std::string_view pos_y, float deadzone = -1.0f) const;
    // Whether one event comes from the action: one of its keys, pad buttons,
    // pad axes or mouse buttons, or the action pressed or released from code.
    // `pressed` tells a press from a release; for an axis, whether the value
    // lies past the action's dead zone. Lets the interface act once per event
    // where the held state would read the same for several events of a frame.
    bool is_action_event(const InputEvent& e, std::string_view action, bool* pressed = nullptr) const;
    void press_action(std::string_view action, float strength = 1.0f);
    void release_action(std::string_view action);
    // Lets go of everything held (focus lost: no key stays stuck).
    void release_all();

    // ---- motion: per-frame amounts on actions ----
    // Adds to the action's motion for the current frame (ignored for an unknown action).
    void add_motion(std::string_view action, float amount);
    // What was added to the action this frame.
    float motion(std::string_view action) const;
    // (motion(pos_x) - motion(neg_x), motion(pos_y) - motion(neg_y)).
    glm::vec2 get_motion_vector(std::string_view neg_x, std::string_view pos_x, std::string_view neg_y,
                                std::string_view pos_y) const;

    // ---- devices ----
    bool is_key_pressed(Key key) const;
    bool is_mouse_button_pressed(MouseButton b) const;
    glm::vec2 mouse_position() const { return mouse_position_; }
    const std::vector<int>& connected_pads() const { return pads_; }
    float pad_axis(PadAxis axis) const;  // the first pad's, or 0

    // ---- driven by the scene tree ----
    void handle(const InputEvent& e);
    void set_frame(uint64_t frame) { frame_ = frame; }
    void set_physics_step(uint64_t steps_done, bool in_step) {
        physics_steps_ = steps_done;
        in_physics_ = in_step;
    }

private:
    struct Binding {
        enum class Kind { Key, PadButton, PadAxis, Mouse } kind;
        Key key = Key::Unknown;
        PadButton button = PadButton::Invalid;
        PadAxis axis = PadAxis::Invalid;
        int sign = 1;
        MouseButton mouse = MouseButton::None;
    };
    struct Action {
        std::string name;
        float deadzone = 0.5f;
        std::vector<Binding> bindings;
        float code_strength = 0;  // held from code
        bool pressed = false;
        float strength = 0;
        uint64_t pressed_frame = UINT64_MAX, released_frame = UINT64_MAX;
        uint64_t pressed_step = UINT64_MAX, released_step = UINT64_MAX;
        float motion = 0;
        uint64_t motion_frame = UINT64_MAX;  // the frame `motion` was gathered in
    };
    Action* find(std::string_view name);
    const Action* find(std::string_view name) const;
    float raw_strength(const Action& a, float axis_deadzone) const;
    void refresh(Action& a);
    void refresh_all();

    std::vector<Action> actions_;
    std::vector<Key> keys_down_;
    uint32_t mouse_buttons_ = 0;
    glm::vec2 mouse_position_{0};
    std::vector<int> pads_;
    std::vector<std::pair<int, PadButton>> pad_buttons_down_;
    float axes_[6] = {0, 0, 0, 0, 0, 0};
    uint64_t frame_ = 0;
    uint64_t physics_steps_ = 0;
    bool in_physics_ = false;
};

} // namespace engine

namespace engine {
// The interface's navigation actions, bound to arrows, d-pad, left stick,
// Return/Space/pad A (accept), Escape/pad B (cancel) and Tab (next focus).
inline constexpr const char* UI_UP = "ui_up";
inline constexpr const char* UI_DOWN = "ui_down";
inline constexpr const char* UI_LEFT = "ui_left";
inline constexpr const char* UI_RIGHT = "ui_right";
inline constexpr const char* UI_ACCEPT = "ui_accept";
inline constexpr const char* UI_CANCEL = "ui_cancel";
inline constexpr const char* UI_FOCUS_NEXT = "ui_focus_next";
void add_ui_navigation_actions(Input& input);
} // namespace engine
