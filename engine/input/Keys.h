#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Key codes. Values match SDL's keycodes so the platform layer can pass them
// straight through; game code never needs SDL's headers.
enum class Key : int32_t {
    Unknown = 0,
    Return = '\r', Escape = 27, Backspace = '\b', Tab = '\t', Space = ' ',
    Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    CapsLock = 0x40000039,
    F1 = 0x4000003A, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home = 0x4000004A, PageUp = 0x4000004B, End = 0x4000004D, PageDown = 0x4000004E,
    Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052,
    KpEnter = 0x40000058,
    AcBack = 0x4000010E,
    LCtrl = 0x400000E0, LShift = 0x400000E1, LAlt = 0x400000E2,
    RCtrl = 0x400000E4, RShift = 0x400000E5, RAlt = 0x400000E6,
};

enum class MouseButton : uint8_t { None = 0, Left = 1, Middle = 2, Right = 3, Back = 4, Forward = 5 };

// Buttons and axes of a standard (Xbox-layout) gamepad; values match SDL's.
enum class PadButton : int8_t {
    Invalid = -1, A = 0, B, X, Y, Back, Guide, Start, LeftStick, RightStick,
    LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
};
enum class PadAxis : int8_t { Invalid = -1, LeftX = 0, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

// Names used by the input-script format and bindings ("a", "escape", "f11", "left"...).
Key key_from_name(std::string_view name);
std::string key_name(Key key);
// Pad button names ("a", "leftshoulder", "dpad_up"...); Invalid / "unknown" for none.
PadButton pad_button_from_name(std::string_view name);
std::string pad_button_name(PadButton button);

} // namespace engine
