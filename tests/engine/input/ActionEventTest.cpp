// Telling which action one event belongs to, press or release.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InputActionEvent, EachKindOfBindingAndCodePressesMatchTheirAction) {
    Input in;
    in.bind_key("saltar", Key::Space);
    in.bind_pad_button("saltar", PadButton::A);
    // Binds only the positive half of the axis; the sign decides which direction counts as
    // pressed.
    in.bind_pad_axis("abajo", PadAxis::LeftY, +1);
    in.bind_mouse_button("rayo", MouseButton::Right);

    struct Case {
        InputEvent event;
        const char* action;
        bool matches;
        bool pressed;
    };
    // Matching and being pressed are separate answers. A release still matches its action, and so
    // does a bound axis that is at rest or pushed the other way, with pressed false. A key repeat
    // counts as pressed, and a button bound without a device matches from pad 2. An action event
    // matches by its own name, with no binding involved, and an action nobody bound simply does
    // not match.
    const Case cases[] = {
        {InputEvent::key_event(Key::Space, true), "saltar", true, true},
        {InputEvent::key_event(Key::Space, false), "saltar", true, false},
        {InputEvent::key_event(Key::Space, true, true), "saltar", true, true},
        {InputEvent::key_event(Key::Return, true), "saltar", false, false},
        {InputEvent::pad_button_event(2, PadButton::A, true), "saltar", true, true},
        {InputEvent::pad_axis_event(0, PadAxis::LeftY, 0.3f), "abajo", true, false},   // inside the dead zone
        {InputEvent::pad_axis_event(0, PadAxis::LeftY, 0.7f), "abajo", true, true},
        {InputEvent::pad_axis_event(0, PadAxis::LeftY, -0.9f), "abajo", true, false},  // the other half
        {InputEvent::pad_axis_event(0, PadAxis::LeftX, 0.9f), "abajo", false, false},
        {InputEvent::mouse_button_event(MouseButton::Right, true, {0, 0}), "rayo", true, true},
        {InputEvent::mouse_button_event(MouseButton::Left, true, {0, 0}), "rayo", false, false},
        {InputEvent::action_event("saltar", true), "saltar", true, true},
        {InputEvent::action_event("saltar", false), "saltar", true, false},
        {InputEvent::action_event("rayo", true), "saltar", false, false},
        {InputEvent::key_event(Key::Space, true), "no_existe", false, false},
    };
    for (const Case& c : cases) {
        bool pressed = false;
        EXPECT_EQ(in.is_action_event(c.event, c.action, &pressed), c.matches) << c.action;
        // The pressed result is compared only on a match, so the false in the non-matching rows is
        // filler and sets no rule for that output.
        if (c.matches) {
            EXPECT_EQ(pressed, c.pressed) << c.action;
        }
    }
}
