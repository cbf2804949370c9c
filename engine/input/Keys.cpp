/*
 * Translates between keys or pad buttons and the words that stand for them in text. Letters and
 * digits are worked out from their character codes, while the other keys and the pad buttons go
 * through tables searched from the top in both directions. A word or value without a match gives
 * Unknown, Invalid or "unknown" instead of an error, so callers must test for these.
 */
#include "engine/input/Keys.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Key::Return has two words and both are read, but key_name gives the first match, "return". Keep
// the preferred word on top.
constexpr std::array<std::pair<std::string_view, Key>, 35> NAMED = {{
    {"return", Key::Return}, {"enter", Key::Return}, {"escape", Key::Escape}, {"backspace", Key::Backspace},
    {"tab", Key::Tab}, {"space", Key::Space}, {"delete", Key::Delete}, {"left", Key::Left},
    {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down}, {"home", Key::Home}, {"end", Key::End},
    {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}, {"kp_enter", Key::KpEnter}, {"ac_back", Key::AcBack},
    {"lshift", Key::LShift}, {"rshift", Key::RShift}, {"lctrl", Key::LCtrl}, {"rctrl", Key::RCtrl},
    {"lalt", Key::LAlt}, {"ralt", Key::RAlt}, {"f1", Key::F1}, {"f2", Key::F2}, {"f3", Key::F3},
    {"f4", Key::F4}, {"f5", Key::F5}, {"f6", Key::F6}, {"f7", Key::F7}, {"f8", Key::F8}, {"f9", Key::F9},
    {"f10", Key::F10}, {"f11", Key::F11}, {"f12", Key::F12},
}};
constexpr std::array<std::pair<std::string_view, PadButton>, 15> PAD_BUTTONS = {{
    {"a", PadButton::A}, {"b", PadButton::B}, {"x", PadButton::X}, {"y", PadButton::Y},
    {"back", PadButton::Back}, {"guide", PadButton::Guide}, {"start", PadButton::Start},
    {"leftstick", PadButton::LeftStick}, {"rightstick", PadButton::RightStick},
    {"leftshoulder", PadButton::LeftShoulder}, {"rightshoulder", PadButton::RightShoulder},
    {"dpad_up", PadButton::DpadUp}, {"dpad_down", PadButton::DpadDown},
    {"dpad_left", PadButton::DpadLeft}, {"dpad_right", PadButton::DpadRight},
}};
}

PadButton pad_button_from_name(std::string_view name) {
    for (auto& [n, b] : PAD_BUTTONS)
        if (n == name) return b;
    return PadButton::Invalid;
}

std::string pad_button_name(PadButton button) {
    for (auto& [n, b] : PAD_BUTTONS)
        if (b == button) return std::string(n);
    // InputScript::format_event compares with this very word to leave out buttons without a name,
    // so the two must change together.
    return "unknown";
}

Key key_from_name(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        // Only single letters ignore case: "A" and "a" are one key, but "Escape" does not match
        // "escape".
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        // The value of a letter or digit key is its lowercase character code, so "a" becomes
        // Key(97). key_name relies on the same rule to get back to the character.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return Key(int32_t(c));
    }
    for (auto& [n, k] : NAMED)
        if (n == name) return k;
    return Key::Unknown;
}

std::string key_name(Key key) {
    int32_t v = int32_t(key);
    if ((v >= 'a' && v <= 'z') || (v >= '0' && v <= '9')) return std::string(1, char(v));
    for (auto& [n, k] : NAMED)
        if (k == key) return std::string(n);
    return "unknown";
}

} // namespace engine
