/*
 * Runs small scripts through InputScript and checks the entries, the error text and the events
 * that come back. Parsing takes the whole text and a name for messages, and either yields entries
 * sorted by frame or returns false with a message giving that name and the line. Refused input is
 * mostly tested from tables, with a fresh script per case, so one failure does not hide the rest.
 * Later tests cover the steps around parsing: loading from disk, checking action names against an
 * Input, and reading a very long line in a thread with little stack.
 */
#include "engine/input/InputScript.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>
#include <fstream>

using namespace engine;
using T = InputEvent::Type;

// The script is written out of order on purpose: frame 10 stands before frame 5. Lines that share
// a frame must keep their written order, so the indices below follow from a stable sort by frame.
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
    // Fourteen commands are written; the comment line adds no entry. The assert ends the test here
    // on a wrong count, before the indexing below could run past the end.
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
    // A press or release arrives as an Action event that carries the action's name in text, the
    // same field the text command fills. Written first, the frame 10 press comes twelfth after
    // sorting.
    EXPECT_EQ(e[11].event.type, T::Action);
    EXPECT_EQ(e[11].event.text, "adelante");
    EXPECT_FALSE(e[12].event.pressed);
    EXPECT_TRUE(e[13].quit);

    std::vector<InputEvent> out;
    EXPECT_FALSE(s.events_for_frame(4, out));
    EXPECT_TRUE(out.empty());
    // False means no quit was met, not that nothing happened: frame 5 still delivers its two key
    // events.
    EXPECT_FALSE(s.events_for_frame(5, out));
    EXPECT_EQ(out.size(), 2u);
    // The frame number jumps from 5 to 100, yet the quit written for frame 20 is reported. A quit
    // on a frame that was skipped over still counts.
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
        // Only a part of the error has to match, so a message may go on after the expected words.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.load_file("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(InputScript, NumbersAreCheckedAgainstTheirRange) {
    // Each number at the edge of its range is read; one step past it, the line is refused.
    struct Case { const char* line; const char* message; };  // message empty: accepted
    // The edges come from the types: 9223372036854775807 is the largest signed 64-bit value and
    // 2147483647 the largest signed 32-bit one. 4294967295 would turn into -1 if it were cut to 32
    // bits, so it must be refused before any narrowing. For floats, 1e-40 is tiny but still
    // representable, while 1e-50 would become 0. 1e999 is too large even for a double and must
    // still be called out of range, not malformed. NaN needs its own refusal because comparing it
    // with either limit is false.
    const Case cases[] = {
        {"9223372036854775807 quit", ""},
        {"9223372036854775808 quit", "s.txt:1: expected a frame number"},
        {"-1 quit", "s.txt:1: expected a frame number"},
        {"1.5 quit", "s.txt:1: expected a frame number"},
        {"1 touch_down 2147483647 1 1", ""},
        {"1 touch_down 2147483648 1 1", "s.txt:1: bad finger index '2147483648'"},
        {"1 touch_move 4294967295 1 1 0 0", "s.txt:1: bad finger index"},
        {"1 touch_up -1 1 1", "s.txt:1: bad finger index"},
        {"1 touch_up 1x 1 1", "s.txt:1: bad finger index"},
        {"1 pad_added 2147483647", ""},
        {"1 pad_added 2147483648", "s.txt:1: bad device '2147483648'"},
        {"1 pad_removed -1", "s.txt:1: bad device"},
        {"1 press saltar 1", ""},
        {"1 press saltar 0", ""},
        {"1 press saltar 1.0001", "s.txt:1: strength '1.0001' is outside [0, 1]"},
        {"1 press saltar -0.0001", "s.txt:1: strength"},
        {"1 press saltar nan", "s.txt:1: 'nan' is not a number"},
        {"1 pad_axis leftx -1", ""},
        {"1 pad_axis leftx 1", ""},
        {"1 pad_axis leftx 1.0001", "s.txt:1: axis value '1.0001' is outside [-1, 1]"},
        {"1 pad_axis leftx -1.0001", "s.txt:1: axis value"},
        {"1 pad_axis leftx nan", "s.txt:1: 'nan' is not a number"},
        {"1 mouse_motion 3.4e38 0", ""},
        {"1 mouse_motion 3.5e38 0", "s.txt:1: '3.5e38' is out of range (at most 3.4e38 either way)"},
        {"1 mouse_motion 1e300 0", "s.txt:1: '1e300' is out of range (at most 3.4e38 either way)"},
        {"1 wheel 0 -1e300", "s.txt:1: '-1e300' is out of range (at most 3.4e38 either way)"},
        {"1 mouse_motion 1e-40 0", ""},
        {"1 mouse_motion 1e-50 0", "s.txt:1: '1e-50' is out of range (too close to 0; write 0)"},
        {"1 press saltar 1e300", "s.txt:1: '1e300' is out of range"},
        {"1 mouse_motion inf 0", "s.txt:1: 'inf' is not a number"},
        {"1 mouse_button left down 1 -inf", "s.txt:1: '-inf' is not a number"},
        {"1 wheel nan 0", "s.txt:1: 'nan' is not a number"},
        {"1 touch_down 0 1 1e999", "s.txt:1: '1e999' is out of range (at most 3.4e38 either way)"},
        {"1 touch_down 0 1 1e3x", "s.txt:1: '1e3x' is not a number"},
        {"1 touch_move 0 1 1 0 inf", "s.txt:1: 'inf' is not a number"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        const bool ok = s.parse(c.line, "s.txt", error);
        // Looks at the first character because comparing two const char pointers would compare
        // addresses, not text.
        if (*c.message == '\0') {
            EXPECT_TRUE(ok) << c.line << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.line;
            EXPECT_NE(error.find(c.message), std::string::npos) << c.line << ": " << error;
        }
    }
    // The largest finger and device arrive as written.
    InputScript s;
    std::string error;
    // Both lines are on frame 1, so they stay as written: the finger is entry 0 and the device
    // entry 1.
    ASSERT_TRUE(s.parse("1 touch_down 2147483647 1 1\n1 pad_added 2147483647\n", "s.txt", error)) << error;
    EXPECT_EQ(s.entries()[0].event.finger, 2147483647);
    EXPECT_EQ(s.entries()[1].event.device, 2147483647);
}

TEST(InputScript, AWordAfterTheLastArgumentIsRefused) {
    // Each command with all it takes is read; one word more, and the line is refused naming the word.
    struct Case { const char* line; const char* message; };  // message empty: accepted
    // Optional words make the limits uneven. The mark touch is accepted after the four arguments
    // of mouse_button, while a 3 in the same place is one too many. mouse_motion takes two or four
    // numbers, so three is within its limit and needs a message of its own. text takes the rest of
    // the line, however many words it has.
    const Case cases[] = {
        {"1 release saltar", ""},
        {"1 release saltar junk", "s.txt:1: 'release' takes at most 1 argument(s); 'junk' is one too many"},
        {"1 press saltar 0.5", ""},
        {"1 press saltar 0.5 x", "s.txt:1: 'press' takes at most 2 argument(s); 'x' is one too many"},
        {"1 key a down repeat", ""},
        {"1 key a down repeat again", "s.txt:1: 'key' takes at most 3 argument(s); 'again' is one too many"},
        {"1 key a down twice", "s.txt:1: expected repeat or nothing, not 'twice'"},
        {"1 mouse_button left down 1 2", ""},
        {"1 mouse_button left down 1 2 touch", ""},
        {"1 mouse_button left down 1 2 3", "s.txt:1: 'mouse_button' takes at most 4 argument(s); '3' is one too many"},
        {"1 mouse_motion 1 2 3 4", ""},
        {"1 mouse_motion 1 2 3", "s.txt:1: 'mouse_motion' takes X Y or X Y RELX RELY, not 3 numbers"},
        {"1 mouse_motion 1 2 3 4 5", "s.txt:1: 'mouse_motion' takes at most 4 argument(s); '5' is one too many"},
        {"1 wheel 0 1 2", "s.txt:1: 'wheel' takes at most 2 argument(s); '2' is one too many"},
        {"1 touch_down 0 1 2 3", "s.txt:1: 'touch_down' takes at most 3 argument(s); '3' is one too many"},
        {"1 touch_up 0 1 2 x", "s.txt:1: 'touch_up' takes at most 3 argument(s)"},
        {"1 touch_move 0 1 2 3 4 5", "s.txt:1: 'touch_move' takes at most 5 argument(s); '5' is one too many"},
        {"1 pad_added 0 1", "s.txt:1: 'pad_added' takes at most 1 argument(s); '1' is one too many"},
        {"1 pad_removed 0 1", "s.txt:1: 'pad_removed' takes at most 1 argument(s)"},
        {"1 pad_button a down 2", ""},
        {"1 pad_button a down 2 3", "s.txt:1: 'pad_button' takes at most 3 argument(s); '3' is one too many"},
        {"1 pad_axis leftx 0.5 2", ""},
        {"1 pad_axis leftx 0.5 2 3", "s.txt:1: 'pad_axis' takes at most 3 argument(s); '3' is one too many"},
        {"1 notice back now", "s.txt:1: 'notice' takes at most 1 argument(s); 'now' is one too many"},
        {"1 quit now", "s.txt:1: 'quit' takes at most 0 argument(s); 'now' is one too many"},
        {"1 text every word is the text", ""},
        {"1 release saltar # a comment is no word", ""},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        const bool ok = s.parse(c.line, "s.txt", error);
        if (*c.message == '\0') {
            EXPECT_TRUE(ok) << c.line << ": " << error;
            // An accepted line must give exactly one entry; the extra words of text may not become
            // further commands.
            EXPECT_EQ(s.entries().size(), 1u) << c.line;
        } else {
            EXPECT_FALSE(ok) << c.line;
            EXPECT_NE(error.find(c.message), std::string::npos) << c.line << ": " << error;
        }
    }
}

TEST(InputScript, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
    InputScript s;
    std::string error;
    // The literal is split after the mark because a hex escape takes in all the hex digits that
    // follow it. Joined up, the 1 of the frame number would become part of the last escape.
    ASSERT_TRUE(s.parse("\xEF\xBB\xBF" "1 press saltar\n2 release saltar\n", "s.txt", error)) << error;
    ASSERT_EQ(s.entries().size(), 2u);
    EXPECT_EQ(s.entries()[0].frame, 1u);
    EXPECT_EQ(s.entries()[0].event.text, "saltar");
    // Only at the start: further on it is a stray word like any other.
    EXPECT_FALSE(s.parse("1 press saltar\n\xEF\xBB\xBF" "2 release saltar\n", "s.txt", error));
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the error begins with the message.
    EXPECT_EQ(error.rfind("s.txt:2: expected a frame number", 0), 0u) << error;
}

TEST(InputScript, AFolderIsNotAScript) {
    testing_support::TempDir dir;
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.load_file(dir.path().string(), error));
    // The whole message is compared, path included, so a folder has to be told apart from a file
    // that cannot be opened.
    EXPECT_EQ(error, dir.path().string() + ": not a regular file (expected an input script)");
    // A real file beside it still loads.
    std::ofstream(dir / "s.txt") << "2 quit\n";
    error.clear();
    // The unnamed stream above is destroyed at the end of its own statement, which flushes and
    // closes the file before it is read here.
    EXPECT_TRUE(s.load_file((dir / "s.txt").string(), error)) << error;
    EXPECT_EQ(s.entries().size(), 1u);
}

TEST(InputScript, UnknownActionsNameTheirLine) {
    Input input;
    input.add_action("saltar");
    input.add_action("adelante");
    InputScript s;
    std::string error;
    // Lines come sorted by frame; the line named is the first one written with a bad action.
    ASSERT_TRUE(s.parse("9 press saltar\n8 quit\n5 key a down\n7 release volar\n3 press nadar 0.5\n", "s.txt", error));
    EXPECT_FALSE(s.check_actions(input, error));
    EXPECT_EQ(error, "s.txt:4: unknown action 'volar'");
    input.add_action("volar");
    EXPECT_FALSE(s.check_actions(input, error));
    EXPECT_EQ(error, "s.txt:5: unknown action 'nadar'");
    input.add_action("nadar");
    // Emptied because it still holds the message about nadar; the last check then shows that
    // success writes no error.
    error.clear();
    EXPECT_TRUE(s.check_actions(input, error));
    EXPECT_TRUE(error.empty());
}

namespace {

// Reads the line in a thread whose stack is only 256 KiB; true when it reads
// as one mouse motion to (3, 4) made from a touch.
bool reads_as_one_touch_motion_in_a_small_stack(const std::string& line) {
    // Carries the line into the thread and the answer back out. It lives on the caller's stack,
    // which works because the caller joins the thread before returning.
    struct Job {
        const std::string* line;
        bool read = false;
    } job{&line};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // Captures nothing, so it converts to the plain function pointer pthread_create takes; the job
    // comes in through the void pointer instead.
    auto run = [](void* p) -> void* {
        auto* j = static_cast<Job*>(p);
        InputScript s;
        std::string error;
        // The order matters: entry 0 is looked at only after parsing succeeded and the count is
        // known to be one.
        j->read = s.parse(*j->line, "s.txt", error) && s.entries().size() == 1 &&
                  s.entries()[0].event.type == InputEvent::Type::MouseMotion && s.entries()[0].event.from_touch &&
                  s.entries()[0].event.position == glm::vec2(3, 4);
        return nullptr;
    };
    if (pthread_create(&thread, &attr, run, &job) != 0) return false;
    // Waiting here keeps the job alive while the thread uses it and makes its answer visible
    // before it is returned.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    return job.read;
}

} // namespace

TEST(InputScript, ALongRunOfTouchMarksReadsInLittleStackAsOneMark) {
    // Each mark used to be peeled off by a call of its own on a copy of the
    // line: a long run of them took memory by the gigabyte and overflowed the
    // stack. Such a line reads as the one touch-made motion it always meant.
    std::string line = "1 mouse_motion 3 4";
    // Each mark adds six characters, so the line grows to about 120,000 characters. Reading it
    // with one nested call per mark would need 20,000 stack frames within 256 KiB.
    for (int i = 0; i < 20000; ++i) line += " touch";
    // The read runs in a child process, so a stack overflow fails this test without ending the
    // whole test program. The child turns the answer into its exit code, 0 for a correct read.
    EXPECT_EXIT(std::exit(reads_as_one_touch_motion_in_a_small_stack(line) ? 0 : 1), testing::ExitedWithCode(0), "");
}
