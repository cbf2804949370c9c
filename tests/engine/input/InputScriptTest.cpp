#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

using namespace engine;
using T = InputEvent::Type;

TEST(InputScript, ParsesEveryCommandInFrameOrder) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse(R"(# a comment
10 press adelante
5 key p down
5 key escape up repeat
6 text ¿CÓMO?
7 mouse_button left down 640 360
7 mouse_motion 10 20 1 -2
8 touch_down 0 100 200
8 touch_move 0 110 200 10 0   # trailing comment
8 touch_up 0 110 200
9 pad_button start down
9 pad_axis lefty -0.75
9 notice back
12 release adelante
20 quit
)", "s.txt", error)) << error;
    const auto& e = s.entries();
    ASSERT_EQ(e.size(), 14u);
    EXPECT_EQ(e[0].frame, 5u);
    EXPECT_EQ(e[0].event.key, Key::P);
    EXPECT_TRUE(e[1].event.repeat);
    EXPECT_EQ(e[2].event.text, "¿CÓMO?");
    EXPECT_EQ(e[3].event.mouse_button, MouseButton::Left);
    EXPECT_EQ(e[4].event.relative, glm::vec2(1, -2));
    EXPECT_EQ(e[6].event.type, T::TouchMove);
    EXPECT_EQ(e[6].event.relative, glm::vec2(10, 0));
    EXPECT_EQ(e[9].event.pad_axis, PadAxis::LeftY);
    EXPECT_FLOAT_EQ(e[9].event.value, -0.75f);
    EXPECT_EQ(e[10].event.notice, Notice::BackRequest);
    EXPECT_EQ(e[11].event.type, T::Action);
    EXPECT_EQ(e[11].event.text, "adelante");
    EXPECT_FALSE(e[12].event.pressed);
    EXPECT_TRUE(e[13].quit);

    std::vector<InputEvent> out;
    EXPECT_FALSE(s.events_for_frame(4, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(s.events_for_frame(5, out));
    EXPECT_EQ(out.size(), 2u);
    EXPECT_TRUE(s.events_for_frame(100, out));
}

TEST(InputScript, BadLinesNameFileAndLine) {
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"x press saltar", "s.txt:1: expected a frame number"},
        {"0 press saltar", "s.txt:1: expected a frame number"},
        {"\n3 key nokey down", "s.txt:2: unknown key 'nokey'"},
        {"3 key a sideways", "s.txt:1: expected down or up"},
        {"3 touch_down 0 12", "s.txt:1: 'touch_down' needs 3 argument(s)"},
        {"3 mouse_motion 1 abc", "s.txt:1: 'abc' is not a number"},
        {"3 dance", "s.txt:1: unknown command 'dance'"},
        {"3", "s.txt:1: a command must follow"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.parse(c.text, "s.txt", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.load_file("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}
