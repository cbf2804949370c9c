#pragma once
#include "engine/input/InputEvent.h"

namespace menu {

// What counts as "any press" on the intro and during the clip: a touch coming
// down, a mouse button going down, a key going down that is not a repeat, or
// a gamepad button going down.
struct Pulsacion {
    static bool es(const engine::InputEvent& e) {
        using T = engine::InputEvent::Type;
        switch (e.type) {
        case T::TouchDown: return true;
        case T::MouseButton:
        case T::PadButton: return e.pressed;
        case T::Key: return e.pressed && !e.repeat;
        default: return false;
        }
    }
};

} // namespace menu
