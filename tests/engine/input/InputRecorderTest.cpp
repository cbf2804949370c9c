// Recordings: events written back as script lines, the frame times and the
// seed, and the file the recorder leaves, read again by the script.
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using T = InputEvent::Type;

namespace {

// Every field a script can carry, compared.
void expect_same(const InputEvent& a, const InputEvent& b, const std::string& line) {
    // Floats are compared exactly, not within a tolerance, so the text form has to carry enough
    // digits to rebuild the same value.
    EXPECT_EQ(a.type, b.type) << line;
    EXPECT_EQ(a.key, b.key) << line;
    EXPECT_EQ(a.pressed, b.pressed) << line;
    EXPECT_EQ(a.repeat, b.repeat) << line;
    EXPECT_EQ(a.text, b.text) << line;
    EXPECT_EQ(a.mouse_button, b.mouse_button) << line;
    EXPECT_EQ(a.position, b.position) << line;
    EXPECT_EQ(a.relative, b.relative) << line;
    EXPECT_EQ(a.finger, b.finger) << line;
    EXPECT_EQ(a.device, b.device) << line;
    EXPECT_EQ(a.pad_button, b.pad_button) << line;
    EXPECT_EQ(a.pad_axis, b.pad_axis) << line;
    EXPECT_EQ(a.value, b.value) << line;
    EXPECT_EQ(a.from_touch, b.from_touch) << line;
    // The notice is compared only for notice events; for other types the field is not part of what
    // a line must preserve.
    if (a.type == T::Notice) {
        EXPECT_EQ(a.notice, b.notice) << line;
    }
}

// The order matters to the replay test, which puts the first three events in one frame and the
// rest in the next. Values such as 1/3 and -0.123456789 have no short exact decimal form, so they
// show up any rounding in the written line.
std::vector<InputEvent> every_kind() {
    InputEvent touch_click = InputEvent::mouse_button_event(MouseButton::Left, true, {321.25f, 17.5f});
    touch_click.from_touch = true;
    InputEvent wheel;
    wheel.type = T::MouseWheel;
    wheel.relative = {0.5f, -2.0f};
    InputEvent added;
    added.type = T::PadAdded;
    added.device = 3;
    InputEvent removed = added;
    removed.type = T::PadRemoved;
    return {
        InputEvent::key_event(Key::A, true),
        InputEvent::key_event(Key::Escape, false),
        InputEvent::key_event(Key::Space, true, true),
        InputEvent::text_event("¿ñandú?"),
        InputEvent::mouse_button_event(MouseButton::Right, false, {0.1f, 719.9f}),
        touch_click,
        InputEvent::mouse_motion_event({1.0f / 3.0f, 2.0f}, {-0.7f, 1e-3f}),
        wheel,
        InputEvent::touch_event(T::TouchDown, 2, {100.5f, 200.25f}),
        InputEvent::touch_event(T::TouchMove, 2, {110.5f, 200.25f}, {10.0f, 0.0f}),
        InputEvent::touch_event(T::TouchUp, 2, {110.5f, 201.0f}),
        added,
        InputEvent::pad_button_event(3, PadButton::Start, true),
        InputEvent::pad_axis_event(3, PadAxis::LeftY, -0.123456789f),
        removed,
        InputEvent::action_event("adelante", true, 0.3f),
        InputEvent::action_event("adelante", false),
        InputEvent::notice_event(Notice::FocusLost),
        InputEvent::notice_event(Notice::QuitRequest),
    };
}

} // namespace

TEST(InputRecorder, EveryKindOfEventReadsBackTheSame) {
    for (const InputEvent& e : every_kind()) {
        // The formatted line holds the event alone; the frame number is put in front before
        // parsing, here 4, and must come back in the entry.
        const std::string line = InputScript::format_event(e);
        ASSERT_FALSE(line.empty());
        InputScript s;
        std::string error;
        ASSERT_TRUE(s.parse("4 " + line + "\n", "r.txt", error)) << line << ": " << error;
        ASSERT_EQ(s.entries().size(), 1u) << line;
        EXPECT_EQ(s.entries()[0].frame, 4u);
        expect_same(s.entries()[0].event, e, line);
    }
}

// An empty string is the sign that an event has no script form. Text is refused for its content,
// not its type: "a b" gives nothing, while the accented word in the list above is written.
TEST(InputRecorder, EventsNoLineCanCarryAreLeftOut) {
    EXPECT_EQ(InputScript::format_event(InputEvent::key_event(Key::Unknown, true)), "");
    EXPECT_EQ(InputScript::format_event(InputEvent::text_event("a b")), "");
    EXPECT_EQ(InputScript::format_event(InputEvent::text_event("#")), "");
    EXPECT_EQ(InputScript::format_event(InputEvent::mouse_button_event(MouseButton::None, true, {})), "");
}

TEST(InputRecorder, TheFileReplaysItsFramesTimesAndSeed) {
    testing_support::TempDir dir;
    const std::string path = (dir / "run.txt").string();
    // 19 events: frame 1 gets none, frame 2 gets the first 3 and frame 3 the other 16.
    const std::vector<InputEvent> events = every_kind();
    {
        // The recorder lives in its own block, so it is finished and destroyed before the script
        // opens the same file.
        InputRecorder r;
        std::string error;
        ASSERT_TRUE(r.open(path, 12345678901234567ull, error)) << error;
        r.record_frame(1, 1.0 / 60.0, {});
        // 0.1 + 0.2 is not the double 0.3 but 0.30000000000000004, so a time written with too few
        // digits would fail the exact comparison below.
        r.record_frame(2, 0.1 + 0.2, {events.begin(), events.begin() + 3});
        r.record_frame(3, 1.0 / 144.0, {events.begin() + 3, events.end()});
        r.finish(3);
    }
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.load_file(path, error)) << error;
    // This seed is odd and above 2^53, so a double cannot hold it; it survives only if it is read
    // as an integer.
    EXPECT_EQ(s.seed(), 12345678901234567ull);
    // Exactly the doubles the frames lasted.
    EXPECT_EQ(s.frame_time(1), 1.0 / 60.0);
    EXPECT_EQ(s.frame_time(2), 0.1 + 0.2);
    EXPECT_EQ(s.frame_time(3), 1.0 / 144.0);
    EXPECT_FALSE(s.frame_time(4).has_value());
    // The extra entry is the quit that finish(3) leaves at the end. Seed and frame time lines add
    // no entries.
    ASSERT_EQ(s.entries().size(), events.size() + 1);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(s.entries()[i].frame, i < 3 ? 2u : 3u);
        expect_same(s.entries()[i].event, events[i], InputScript::format_event(events[i]));
    }
    EXPECT_TRUE(s.entries().back().quit);
    EXPECT_EQ(s.entries().back().frame, 3u);
    std::vector<InputEvent> out;
    // The return value reports the quit: false for frame 2, true for frame 3, where the quit entry
    // sits after that frame's events.
    EXPECT_FALSE(s.events_for_frame(2, out));
    EXPECT_TRUE(s.events_for_frame(3, out));
}

TEST(InputRecorder, AScriptWithoutClockLinesHasNoTimesNorSeed) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse("1 press saltar\n2 release saltar\n", "s.txt", error)) << error;
    // A missing seed or time is an empty optional, distinct from a recorded 0, which the next test
    // accepts as a real frame time.
    EXPECT_FALSE(s.seed().has_value());
    EXPECT_FALSE(s.frame_time(1).has_value());
}

TEST(InputRecorder, AFrameTooShortForTheClockIsAFrameOfNoTime) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse("1 dt 0\n2 dt 1\n", "s.txt", error)) << error;
    EXPECT_EQ(s.frame_time(1), 0.0);
    EXPECT_EQ(s.frame_time(2), 1.0);
}

TEST(InputRecorder, BadClockLinesNameTheLine) {
    // The seed belongs to frame 0 and frame times to later frames, so each is refused in the
    // other's place. The rest are missing values, negative or too long times, text that is not
    // wholly a number, and a surplus word.
    const char* bad[] = {"1 seed 7", "0 seed", "0 seed -3", "0 seed 7x", "0 dt 0.1",
                         "3 dt", "3 dt -0.01", "3 dt 2", "3 dt fast", "3 dt 0.1 0.2"};
    for (const char* line : bad) {
        InputScript s;
        std::string error;
        // A valid line goes first, so the reported number has to be that of the bad line, 2, and
        // not just the start of the file.
        EXPECT_FALSE(s.parse(std::string("1 press saltar\n") + line + "\n", "s.txt", error)) << line;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << line << " -> " << error;
    }
}

TEST(InputRecorder, AnUnwritableFileIsRefused) {
    testing_support::TempDir dir;
    InputRecorder r;
    std::string error;
    // The parent folders were never created, so opening must fail, name the path in the error and
    // leave the recorder closed.
    EXPECT_FALSE(r.open((dir / "no" / "such" / "run.txt").string(), 1, error));
    EXPECT_NE(error.find("run.txt"), std::string::npos) << error;
    EXPECT_FALSE(r.is_open());
}
