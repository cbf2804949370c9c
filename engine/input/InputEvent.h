#pragma once
#include "engine/input/Keys.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// Notices from the platform about the application itself.
enum class Notice {
    BackRequest,   // Android's back key, a gamepad's Back button, the mouse's back button
    AppPaused,     // minimized or sent to the background
    AppResumed,
    FocusLost,
    FocusGained,
    QuitRequest,   // the window was closed
};

// One input event. Positions are in window pixels, origin at the top left.
struct InputEvent {
    enum class Type {
        Key,           // key, pressed, repeat
        Text,          // text (UTF-8) typed through the platform's text input
        MouseButton,   // mouse_button, pressed, position
        MouseMotion,   // position, relative
        MouseWheel,    // relative (x, y steps)
        TouchDown,     // finger, position
        TouchUp,       // finger, position
        TouchMove,     // finger, position, relative
        PadButton,     // device, pad_button, pressed
        PadAxis,       // device, pad_axis, value in [-1, 1]
        PadAdded,      // device
        PadRemoved,    // device
        Action,        // action, pressed, strength (pressed from code or a script)
        Notice,        // notice
    };

    Type type = Type::Key;
    Key key = Key::Unknown;
    bool pressed = false;
    bool repeat = false;
    std::string text;    // Text: the characters; Action: the action's name
    MouseButton mouse_button = MouseButton::None;
    glm::vec2 position{0};
    glm::vec2 relative{0};
    int finger = 0;
    int device = 0;
    PadButton pad_button = PadButton::Invalid;
    PadAxis pad_axis = PadAxis::Invalid;
    float value = 0;
    Notice notice = Notice::QuitRequest;
    // Mouse events the platform made up from a touch (so UI taps work); touch
    // controls that read the touch events themselves ignore these.
    bool from_touch = false;

    static InputEvent key_event(Key k, bool down, bool is_repeat = false) {
        InputEvent e; e.type = Type::Key; e.key = k; e.pressed = down; e.repeat = is_repeat; return e;
    }
    static InputEvent text_event(std::string s) {
        InputEvent e; e.type = Type::Text; e.text = std::move(s); return e;
    }
    static InputEvent mouse_button_event(MouseButton b, bool down, glm::vec2 pos) {
        InputEvent e; e.type = Type::MouseButton; e.mouse_button = b; e.pressed = down; e.position = pos; return e;
    }
    static InputEvent mouse_motion_event(glm::vec2 pos, glm::vec2 rel) {
        InputEvent e; e.type = Type::MouseMotion; e.position = pos; e.relative = rel; return e;
    }
    static InputEvent touch_event(Type t, int finger, glm::vec2 pos, glm::vec2 rel = {}) {
        InputEvent e; e.type = t; e.finger = finger; e.position = pos; e.relative = rel; e.pressed = t == Type::TouchDown; return e;
    }
    static InputEvent pad_button_event(int dev, PadButton b, bool down) {
        InputEvent e; e.type = Type::PadButton; e.device = dev; e.pad_button = b; e.pressed = down; return e;
    }
    static InputEvent pad_axis_event(int dev, PadAxis a, float v) {
        InputEvent e; e.type = Type::PadAxis; e.device = dev; e.pad_axis = a; e.value = v; return e;
    }
    static InputEvent action_event(std::string name, bool down, float strength = 1.0f) {
        InputEvent e; e.type = Type::Action; e.text = std::move(name); e.pressed = down; e.value = down ? strength : 0.0f; return e;
    }
    static InputEvent notice_event(Notice n) {
        InputEvent e; e.type = Type::Notice; e.notice = n; return e;
    }
};

} // namespace engine
